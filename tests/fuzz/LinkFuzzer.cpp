// Texts from a Bluetooth peer, and what the link reports, into the setup screen or a running game. The first line
// of an input chooses where: "setup", "host" (a game that this device starts, with white) or "guest" (a game that
// the peer starts). Each further line is one of:
//
//     +MILLISECONDS   time passes
//     ?TEXT           the player taps the label that reads TEXT, if one is shown
//     #e2e4           the player taps those squares, while a game is shown
//     !EVENT ARG...   the link reports an event: connectedFromClient NAME ADDRESS, disconnected NAME ADDRESS...
//     other           a text received from the peer, as it is

#include "game/Util/ZemUtil.h"
#include "game/btplay/CHGamePlayBluetooth.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "game/btplay/setup/BluetoothSetting.h"
#include "tests/fuzz/Fuzzing.h"
#include "tests/game/btplay/Phone.h"
#include "tests/support/Play.h"

namespace test::fuzz {
namespace {

using namespace quarro;

/// The link's reports, by how many texts each carries.
const std::map<std::string, std::size_t, std::less<>> linkEvents = {
    {"discoverAvailableServer", 2}, {"discoverUnAvailableServer", 1}, {"connectedToServer", 2},
    {"connectedFromClient", 2},     {"failToConnectToServer", 1},     {"disconnected", 2},
};

void openGame(Phone& phone, bool host) {
    phone.role = host ? 1 : 2;
    phone.engine().stage().pushScene(CHGamePlayBluetooth::createSceneWithSoo({}));
    ZemBluetoothManager::sharedBluetoothManager().getClientArray() = {{"Hal", "h", "1.2", kTagType::Host},
                                                                      {"Gus", "peer", "1.0", kTagType::Guest}};
    phone.settle();
    if (host) startGame(phone);
}

void reportEvent(Phone& phone, std::string_view line) {
    std::vector<std::string> words = ZemUtil::divideToken(line, " ");
    if (words.empty()) return;
    const auto event = linkEvents.find(words.front());
    if (event == linkEvents.end()) return;
    words.erase(words.begin());
    words.resize(event->second);
    phone.callNative(event->first, {words.begin(), words.end()});
}

void run(Phone& phone, std::string_view line) {
    if (line.starts_with('+')) {
        phone.wait(std::chrono::milliseconds(ZemUtil::leadingInteger(line.substr(1)).value_or(0) % 100'000));
    } else if (line.starts_with('?')) {
        tapIfShown(phone, line.substr(1));
    } else if (line.starts_with('#')) {
        tapSquares(phone, line.substr(1));
    } else if (line.starts_with('!')) {
        reportEvent(phone, line.substr(1));
    } else {
        phone.receive(std::string(line));
    }
}

void visit(std::string_view input) {
    const std::vector<std::string> lines = ZemUtil::divideToken(input, "\n");
    if (lines.empty()) return;
    Phone phone;
    if (lines.front() == "setup") {
        phone.engine().stage().pushScene(BluetoothSetting::scene([&phone] { phone.outbox.emplace_back("(starts)"); }));
        phone.settle();
    } else {
        openGame(phone, lines.front() != "guest");
    }
    for (std::size_t i = 1; i < lines.size(); ++i) run(phone, lines[i]);
    phone.wait(10s);
    requireNoFailure();
}

} // namespace
} // namespace test::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::fuzz::visit(test::fuzz::textOf(data, size));
    return 0;
}
