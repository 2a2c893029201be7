package org.quarro;

import java.util.ArrayList;
import java.util.List;

/** An activity that notes what the game asks of it. It lacks some methods, as a real one may. */
final class QuarroActivity {
    static final List<String> calls = new ArrayList<>();
    static boolean hasBrowser = true;

    private QuarroActivity() {}

    static native void gameStart();
    static native void showExitPopup();
    static native void writeAdClickedTime();

    static void initGame() {
        calls.add("initGame");
        gameStart();
    }

    static void interAd(int admob, int adbuddiz, int vungle) {
        calls.add("interAd " + admob + " " + adbuddiz + " " + vungle);
    }

    static void trackerScreenView(String screen) {
        calls.add("trackerScreenView " + screen);
    }

    static void openWeb(String address) {
        if (!hasBrowser) throw new IllegalStateException("this test has taken the browser away");
        calls.add("openWeb " + address);
    }
}
