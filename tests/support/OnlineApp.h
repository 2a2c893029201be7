#pragma once

#include "game/net/CHInternetCommon.h"
#include "tests/support/GameServer.h"
#include "tests/support/Lobby.h"
#include "tests/support/Wiretap.h"

namespace test {

enum class Pushes { Down, Up };

/// The game of a registered player, signed in and on the Internet main screen, with a tap on its wire.
class OnlineApp : public App {
public:
    OnlineApp(const GameServer& server, const std::string& email, Pushes pushes = Pushes::Down)
        : App({.clock = server.deviceOptions().clock, .server = server.url(), .http = std::make_shared<Wiretap>()}) {
        if (pushes == Pushes::Up) push_.emplace(host(), engine());
        const auto oneSecondLater = clock().steadyTime() + 1s;
        signIn(*this, email);
        skip(oneSecondLater - clock().steadyTime()); // The server counts whole seconds.
        wire().takeCommands();
    }

    Wiretap& wire() const { return static_cast<Wiretap&>(*options().http); }

    /// Opens one of the player's games, as a tap on its card does.
    void open(int game) {
        engine();
        quarro::CHInternetCommon::getInstance().showGame(game);
        settle();
        wire().takeCommands();
    }

    /// Hands the game a push message, as its host would.
    void receivePush(const std::string& kind, int game) {
        callNative("onReceivePush", {kind + '|' + std::to_string(game) + "|0"});
    }

private:
    std::optional<desktop::PushService> push_;
};

} // namespace test
