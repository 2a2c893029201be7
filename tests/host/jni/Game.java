package org.quarro;

import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.function.BooleanSupplier;
import java.util.stream.Stream;

/** The game running without a window, on a profile of its own. Points are in the design space. */
final class Game implements AutoCloseable {
    private static final int UNITS_PER_PIXEL = 4, WIDTH = 1080 / UNITS_PER_PIXEL, HEIGHT = 1920 / UNITS_PER_PIXEL;
    private static final long PATIENCE_NANOS = 60_000_000_000L;

    private final ByteBuffer pixels = ByteBuffer.allocateDirect(WIDTH * HEIGHT * 4).order(ByteOrder.nativeOrder());
    private final Path profile = Files.createTempDirectory("quarro");
    private boolean running = true;

    /** With a server address at which nothing listens. */
    Game(String moreGames) throws IOException {
        this("http://127.0.0.1:1/", moreGames);
    }

    /** Starts the game and waits for its top menu. */
    Game(String server, String moreGames) throws IOException {
        QuarroActivity.calls.clear();
        check(Engine.start(System.getProperty("quarro.assets"), profile.toString(), server, moreGames), "it starts");
        expectCalls("initGame", "trackerScreenView Top Menu");
        awaitUndimmed();
    }

    static void check(boolean holds, String what) {
        if (!holds) throw new AssertionError("Expected that " + what + "; calls: " + QuarroActivity.calls);
    }

    /** Runs frames until the condition holds. */
    void await(String what, BooleanSupplier condition) {
        final long start = System.nanoTime();
        do {
            check(System.nanoTime() - start < PATIENCE_NANOS, what);
            running = Engine.runFrame();
            Engine.draw(pixels, WIDTH, HEIGHT);
        } while (!condition.getAsBoolean());
    }

    /** Waits for as many calls as are given, and checks and forgets them. */
    void expectCalls(String... expected) {
        final String what = "the game calls " + List.of(expected);
        await(what, () -> QuarroActivity.calls.size() >= expected.length);
        check(QuarroActivity.calls.equals(List.of(expected)), what);
        QuarroActivity.calls.clear();
    }

    /** Whether a popup or the busy overlay lies over the top menu, whose left edge is light. */
    boolean isDimmed() {
        return (colourAt(4, 960) >> 16 & 0xFF) < 140;
    }

    /** Whether the Internet game's sign-in screen shows with nothing over it: its Facebook button in its own blue. */
    boolean showsSignIn() {
        final int shown = colourAt(730, 750), facebookBlue = 0x2F5583, leeway = 8;
        for (int shift = 0; shift <= 16; shift += 8) {
            if (Math.abs((shown >> shift & 0xFF) - (facebookBlue >> shift & 0xFF)) > leeway) return false;
        }
        return true;
    }

    /** The red, green and blue of the last frame at a point. */
    private int colourAt(int x, int y) {
        return pixels.getInt(((HEIGHT - y / UNITS_PER_PIXEL) * WIDTH + x / UNITS_PER_PIXEL) * 4) & 0xFFFFFF;
    }

    void awaitUndimmed() {
        await("nothing covers the menu", () -> !isDimmed());
    }

    String storedSettings() throws IOException {
        return Files.readString(profile.resolve("settings.plist")).replaceAll("\\s", "");
    }

    boolean isRunning() {
        return running;
    }

    void tap(int x, int y) {
        Engine.touch(Engine.TOUCH_BEGAN, x / UNITS_PER_PIXEL, HEIGHT - y / UNITS_PER_PIXEL);
        Engine.touch(Engine.TOUCH_ENDED, x / UNITS_PER_PIXEL, HEIGHT - y / UNITS_PER_PIXEL);
    }

    @Override
    public void close() throws IOException {
        Engine.stop();
        remove(profile);
    }

    static void remove(Path folder) throws IOException {
        try (Stream<Path> files = Files.walk(folder)) {
            files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
        }
    }
}
