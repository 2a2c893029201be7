package org.quarro;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;

/** Calls between the game and its activity, both ways. */
final class BridgeTest {
    private BridgeTest() {}

    public static void main(String[] arguments) throws Exception {
        textsCrossIntact();
        localReferencesAreReleased();
        aMethodThatThrowsDoesNotStopTheGame();
        aMissingMethodIsSkipped();
        theBackKeyArrivesFromAnotherThread();
        aSignInArrivesWithItsPlatform();
    }

    private static void pressMoreGames(Game game) {
        game.tap(540, 1780);
    }

    private static void textsCrossIntact() throws Exception {
        final String[][] sentAndReceived = {
            {"https://example.org/체스/\uD83D\uDC07\0é", "https://example.org/체스/\uD83D\uDC07\0é"},
            {"half \uD83D of \uDC07", "half \uFFFD of \uFFFD"},
            {null, ""},
        };
        for (String[] texts : sentAndReceived) {
            try (Game game = new Game(texts[0])) {
                pressMoreGames(game);
                game.expectCalls("openWeb " + texts[1]);
            }
        }
    }

    /** All these calls are made within one frame, where the checked JNI would see references pile up. */
    private static void localReferencesAreReleased() throws Exception {
        final int presses = 200;
        try (Game game = new Game("page")) {
            for (int i = 0; i < presses; ++i) pressMoreGames(game);
            game.expectCalls(Collections.nCopies(presses, "openWeb page").toArray(String[]::new));
        }
    }

    private static void aMethodThatThrowsDoesNotStopTheGame() throws Exception {
        try (Game game = new Game("page")) {
            QuarroActivity.hasBrowser = false;
            pressMoreGames(game);
            Engine.runFrame();

            QuarroActivity.hasBrowser = true;
            pressMoreGames(game);
            game.expectCalls("openWeb page");
        }
    }

    /** The offline game also sends an event of its style, for which the activity has no method. */
    private static void aMissingMethodIsSkipped() throws Exception {
        try (Game game = new Game(null)) {
            game.tap(540, 777);
            game.expectCalls("interAd 100 0 0", "trackerScreenView Offline Game");
        }
    }

    private static void theBackKeyArrivesFromAnotherThread() throws Exception {
        try (Game game = new Game(null)) {
            final Thread keys = new Thread(QuarroActivity::showExitPopup);
            keys.start();
            keys.join();
            game.await("the quit question shows", game::isDimmed);

            game.tap(360, 550);
            game.await("Yes ends the game", () -> !game.isRunning());
        }
        QuarroActivity.showExitPopup(); // With no game running, it goes nowhere.
    }

    private static void aSignInArrivesWithItsPlatform() throws Exception {
        final int facebook = 2;
        final Path folder = Files.createTempDirectory("quarro");
        final Process server = new ProcessBuilder(System.getProperty("quarro.server"), "--listen", "127.0.0.1:0")
                .directory(folder.toFile()).start();
        try {
            final String address = server.inputReader().readLine().replace("listening on ", "");
            // Held until the Internet game has been asked for, as a busy server may be, it confirms the version late.
            signal(server, "STOP");
            try (Game game = new Game(address, null)) {
                QuarroActivity.writeAdClickedTime(); // So no ad comes in between.
                game.tap(540, 417);
                signal(server, "CONT");
                game.await("the sign-in screen shows", game::showsSignIn);
                game.tap(560, 750);
                game.expectCalls("facebookLogin");

                QuarroActivity.showLogout(facebook, "ann@example.org");
                game.expectCalls("getPushID");
                final String kept = "<key>login</key><string>2</string>";
                Game.check(game.storedSettings().contains(kept), "the platform is kept");
            }
        } finally {
            signal(server, "CONT");
            server.destroy();
            server.waitFor();
            Game.remove(folder);
        }
    }

    private static void signal(Process process, String signal) throws Exception {
        final Process kill = new ProcessBuilder("kill", "-" + signal, Long.toString(process.pid())).start();
        Game.check(kill.waitFor() == 0, "the server takes the signal " + signal);
    }
}
