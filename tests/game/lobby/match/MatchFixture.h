#pragma once

#include <gmock/gmock.h>

#include "tests/support/OnlineApp.h"
#include "tests/support/Play.h"
#include "tests/support/ScriptedPlayer.h"

namespace test {

/// A half-hour game between Ann, who has white, and Bob. Either can act by script, or on a device of their own.
class Match : public testing::Test {
protected:
    static constexpr std::string_view ok = "확인";
    static constexpr std::string_view retry = "재시도";

    /// A new device with the game on its screen. Signing in takes a second.
    std::unique_ptr<OnlineApp> deviceOf(const ScriptedPlayer& player, Pushes pushes = Pushes::Down) {
        auto device =
            std::make_unique<OnlineApp>(server, &player == &ann ? "ann@example.org" : "bob@example.org", pushes);
        device->open(game);
        return device;
    }

    /// White's clock and black's, in whole seconds.
    static std::pair<int, int> clocksOn(Device& device) {
        const quarro::CHController& board = boardOn(device);
        return {board.getWhiteTimeMS() / 1000, board.getBlackTimeMS() / 1000};
    }

    /// How the server says that the game ended; empty while it runs.
    std::string ending() {
        const auto games = ann.ask("recent").elements();
        const auto found = std::ranges::find(games, game, [](const auto& entry) { return entry["seq"].integer(); });
        return found == games.end() ? "" : (*found)["result"].string().value_or("?");
    }

    GameServer server;
    ScriptedPlayer ann{server.port(), "ann@example.org", "Ann"};
    ScriptedPlayer bob{server.port(), "bob@example.org", "Bob"};
    int game = ann.startGameWith(bob);
};

} // namespace test
