/*
 * Answers the game's calls to the Java Bluetooth service, so that tests need no radio. Opening or
 * closing the link just sets role, which getBTState reads back, and sent texts queue in outbox
 * until takeSent empties it. The handlers capture this, so a Phone must stay where it was built
 * while they can run.
 */
#include "tests/game/btplay/Phone.h"

namespace test {

using engine::HostArguments;

Phone::Phone(std::string deviceName, DeviceOptions options) : App(std::move(options)), name(std::move(deviceName)) {
    constexpr std::string_view takesText = "(Ljava/lang/String;)V";
    constexpr std::string_view givesText = "()Ljava/lang/String;";
    host().defineVoid("openClose", "()V", [this](const HostArguments&) { role = 0; });
    host().defineVoid("openHost", "()V", [this](const HostArguments&) { role = 1; });
    host().defineVoid("openGuest", "()V", [this](const HostArguments&) { role = 2; });
    host().define("getBTState", "()I", [this](const HostArguments&) { return role; });
    host().define("getBluetoothName", givesText, [this](const HostArguments&) { return name; });
    host().define("getMyAddress", givesText, [](const HostArguments&) { return std::string("me"); });
    host().defineVoid("setBluetoothName", takesText,
                      [this](const HostArguments& texts) { name = std::get<std::string>(texts[0]); });
    host().defineVoid("sendToAllBTMessage", takesText,
                      [this](const HostArguments& texts) { outbox.push_back(std::get<std::string>(texts[0])); });
}

Texts Phone::takeSent() {
    const auto sent = std::exchange(outbox, {});
    return {sent.begin(), sent.end()};
}

Texts Phone::takeLinkCalls() {
    Texts calls = host().takeCalls();
    // The suffix matches both block() and unblock(). Calls that fit none of the three tests are
    // dropped, and a later takeCalls will not return them.
    std::erase_if(calls, [](const std::string& call) {
        return !call.starts_with("open") && !call.starts_with("connect") && !call.ends_with("block()");
    });
    return calls;
}

} // namespace test
