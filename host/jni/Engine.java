package org.quarro;

import java.nio.ByteBuffer;

/**
 * How an activity drives the game in libquarro.so. All of these belong to one thread, the engine's, and none may be
 * called from inside a call that the game makes.
 *
 * <p>The game calls the static methods of {@code org.quarro.QuarroActivity} on that thread, and skips those that are
 * missing. The static native methods that the activity declares may be called from any thread; they take effect in a
 * later frame.
 */
public final class Engine {
    public static final int TOUCH_BEGAN = 0, TOUCH_MOVED = 1, TOUCH_ENDED = 2, TOUCH_CANCELLED = 3;
    public static final int EDIT_INSERT = 0, EDIT_COMPOSE = 1, EDIT_BACKSPACE = 2, EDIT_DELETE = 3, EDIT_LEFT = 4,
            EDIT_RIGHT = 5, EDIT_HOME = 6, EDIT_END = 7, EDIT_RETURN = 8;

    static {
        System.loadLibrary("quarro");
    }

    private Engine() {}

    /**
     * Launches the game, which calls the activity's {@code initGame}. False when it is running already.
     *
     * @param assets the folder of the pictures
     * @param profile a writable folder
     * @param server the game server's base address, ending with "/"
     * @param moreGames the page that the top menu's round button opens
     */
    public static native boolean start(String assets, String profile, String server, String moreGames);

    public static native void stop();

    /** Runs one frame. False once the game has ended. */
    public static native boolean runFrame();

    /**
     * Paints what has changed into a direct buffer of 0x00RRGGBB ints in native byte order, row by row from the top.
     * The buffer keeps the picture between calls. False when nothing was painted.
     */
    public static native boolean draw(ByteBuffer pixels, int width, int height);

    /** The point is in the pixels of the last {@link #draw}. */
    public static native void touch(int phase, float x, float y);

    /** Whether a text box wants the keyboard. */
    public static native boolean isTyping();

    public static native void edit(int kind, String text);

    public static native void enterBackground();

    public static native void enterForeground();
}
