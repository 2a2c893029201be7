package org.quarro;

import java.util.ArrayList;
import java.util.List;

/** An activity that notes what the game asks of it. It lacks some methods, as a real one may. */
final class QuarroActivity {
    static final List<String> calls = new ArrayList<>();
    static boolean hasBrowser = true;
    static int linkRole = 0;
    static String serverAddress = "";
    static String deviceName = "";

    private QuarroActivity() {}

    static native void gameStart();
    static native void showExitPopup();
    static native void showLogout(int platform, String email);
    static native void writeAdClickedTime();
    static native void discoverAvailableServer(String name, String address);
    static native void discoverUnAvailableServer(String address);
    static native void connectedToServer(String name, String address);
    static native void connectedFromClient(String name, String address);
    static native void failToConnectToServer(String address);
    static native void disconnected(String name, String address);
    static native void recievedMessage(String name, String address, String message);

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

    static void facebookLogin() {
        calls.add("facebookLogin");
    }

    static String getPushID() {
        calls.add("getPushID");
        return null;
    }

    static void openHost() {
        calls.add("openHost");
        linkRole = 1;
    }

    static void openGuest() {
        calls.add("openGuest");
        linkRole = 2;
    }

    static void openClose() {
        calls.add("openClose");
        linkRole = 0;
    }

    static void block() {
        calls.add("block");
    }

    static void unblock() {
        calls.add("unblock");
    }

    static void connectToServer(String address) {
        calls.add("connectToServer " + address);
    }

    static void sendToAllBTMessage(String text) {
        calls.add("send " + text);
    }

    static int getBTState() {
        return linkRole;
    }

    static String getMyAddress() {
        return "ME";
    }

    static String getServerAddress() {
        calls.add("getServerAddress");
        return serverAddress;
    }

    static String getBluetoothName() {
        calls.add("getBluetoothName");
        return deviceName;
    }

    static void setBluetoothName(String name) {
        calls.add("setBluetoothName " + name);
        deviceName = name;
    }
}
