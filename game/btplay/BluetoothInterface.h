#pragma once

#include <string>
#include <string_view>

#include "game/Util/Prelude.h"

namespace quarro {

/// This device's role on the link.
enum class BTState { Host, Guest, None };

/// The calls into the host's Bluetooth service. Nothing is remembered here, and outcomes arrive later through
/// `ZemBluetoothManager`. Where the host lacks a method, the call does nothing and a text reads as empty.
class BluetoothInterface {
public:
    static void openHost();
    /// Starts looking for hosts.
    static void openGuest();
    static void openClose();
    static void connectToServer(std::string_view address);
    /// Refuses further guests.
    static void block();
    static void unblock();

    static void sendToAllBTMessage(std::string_view text);
    /// A link has only one other device, so the address selects nothing.
    static void sendToOneBTMessage(std::string_view text, std::string_view address);
    /// Asks the guest to leave.
    static void banish(std::string_view address);

    static BTState getBTState();
    static std::string getMyAddress();
    /// Empty while this device is joined to no host.
    static std::string getServerAddress();
    static std::string getBluetoothName();
    static void setBluetoothName(std::string_view name);

    /// The font of the setup screens: the system's default.
    static std::string getSystemFontNameBT() { return {}; }
};

} // namespace quarro
