package org.quarro;

/** Every Bluetooth method and native crosses between the setup screen and the activity. */
final class BluetoothTest {
    private BluetoothTest() {}

    public static void main(String[] arguments) throws Exception {
        aHostListsItsGuest();
        aGuestJoinsAndLosesItsHost();
    }

    private static void openSetupScreen(Game game) {
        QuarroActivity.linkRole = 0;
        QuarroActivity.deviceName = "토끼 \uD83D\uDC07";
        game.tap(540, 597);
        game.await("the setup screen opens", () -> QuarroActivity.calls.contains("getBluetoothName"));
        QuarroActivity.calls.clear();
    }

    private static void aHostListsItsGuest() throws Exception {
        try (Game game = new Game(null)) {
            openSetupScreen(game);
            game.tap(540, 1350);
            game.tap(540, 895);
            game.expectCalls("setBluetoothName 토끼 \uD83D\uDC07", "openHost", "getBluetoothName");

            final String ownEntry = "send 10|1000|토끼 \uD83D\uDC07|ME|0|1.2|";
            QuarroActivity.connectedFromClient("Боб", "B");
            game.expectCalls("block", ownEntry + "Боб|B|1|1.0|");
            QuarroActivity.disconnected("Боб", "B");
            game.expectCalls("unblock", ownEntry);
        }
    }

    private static void aGuestJoinsAndLosesItsHost() throws Exception {
        try (Game game = new Game(null)) {
            openSetupScreen(game);
            game.tap(540, 645);
            game.expectCalls("openGuest");

            // The last host found is on top.
            for (String host : new String[] {"A", "B", "C"}) QuarroActivity.discoverAvailableServer("Host", host);
            QuarroActivity.discoverUnAvailableServer("C");
            // The guest shows itself beside the host it picked until the host lists its players.
            game.tap(540, 900);
            game.expectCalls("getBluetoothName", "connectToServer B");
            QuarroActivity.failToConnectToServer("B");
            game.tap(540, 900);
            game.expectCalls("getBluetoothName", "connectToServer A");

            QuarroActivity.connectedToServer("Host", "A");
            QuarroActivity.recievedMessage("Host", "A", "10|1002| ");
            game.expectCalls("send 13|1002| ");

            QuarroActivity.serverAddress = "A";
            QuarroActivity.disconnected("Other", "D");
            game.expectCalls("getServerAddress");
            QuarroActivity.serverAddress = "";
            QuarroActivity.disconnected("Host", "A");
            game.expectCalls("getServerAddress", "openClose");
        }
    }
}
