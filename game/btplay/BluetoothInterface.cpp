/*
 * Forwards calls to the host's Bluetooth service by method name, so the strings here have to match
 * the names that the host offers. Game messages and setup codes leave by the same road,
 * `sendToAllBTMessage`, and even a banishment is only a text sent that way.
 */
#include "game/btplay/BluetoothInterface.h"

#include "game/app/bridge/HostCall.h"
#include "game/btplay/BluetoothCode.h"

namespace quarro {
namespace {

/// The roles as the host numbers them.
constexpr int hostRole = 1;
constexpr int guestRole = 2;

} // namespace

void BluetoothInterface::openHost() {
    callHost("openHost");
}

void BluetoothInterface::openGuest() {
    callHost("openGuest");
}

void BluetoothInterface::openClose() {
    callHost("openClose");
}

void BluetoothInterface::connectToServer(std::string_view address) {
    callHost("connectToServer", address);
}

void BluetoothInterface::block() {
    callHost("block");
}

void BluetoothInterface::unblock() {
    callHost("unblock");
}

void BluetoothInterface::sendToAllBTMessage(std::string_view text) {
    callHost("sendToAllBTMessage", text);
}

void BluetoothInterface::sendToOneBTMessage(std::string_view text, std::string_view /*address*/) {
    sendToAllBTMessage(text);
}

void BluetoothInterface::banish(std::string_view address) {
    // Sends "15|1001| ", whose last field is the default blank. The link is not closed by this
    // call.
    sendToOneBTMessage(BluetoothCode::makeCode(kTagBluetoothCommandType::Banish, kTagBluetoothCode::Banish), address);
}

BTState BluetoothInterface::getBTState() {
    // The host is asked anew each time. Its 1 is Host and its 2 is Guest, and another number, such
    // as 0, reads as None.
    const int role = callHost<int>("getBTState");
    if (role == hostRole) return BTState::Host;
    return role == guestRole ? BTState::Guest : BTState::None;
}

std::string BluetoothInterface::getMyAddress() {
    return callHost<std::string>("getMyAddress");
}

std::string BluetoothInterface::getServerAddress() {
    return callHost<std::string>("getServerAddress");
}

std::string BluetoothInterface::getBluetoothName() {
    return callHost<std::string>("getBluetoothName");
}

void BluetoothInterface::setBluetoothName(std::string_view name) {
    callHost("setBluetoothName", name);
}

} // namespace quarro
