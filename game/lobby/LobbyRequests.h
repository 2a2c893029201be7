#pragma once

#include "game/net/CHHttpCommand.h"
#include "game/net/CHHttpHandler.h"
#include "game/net/CHUserInfo.h"

/// What the screens of the lobby ask of the player, the host and the server.
namespace quarro {

/// A question over the running scene. Yes runs the action, if `screen` is still open.
void askPlayer(Node* screen, std::string_view question, std::function<void()> onYes);

// The host answers these with one of its sign-in reports.
void askHostToSignIn(CHLoginPlatform platform);
void askHostToSignOut(CHLoginPlatform platform);

inline const std::string& playerId() {
    return CHUserInfo::current().userId;
}

/// `askServer` for a screen that outlasts a sign-out. The answer is dropped if the player has left meanwhile, since
/// their record in it would sign them in again.
template <std::derived_from<Node> Screen>
void askServerForPlayer(Screen* screen, std::string_view command, void (Screen::*handler)(const ServerAnswer&)) {
    askServer(screen, command, [screen, handler, asker = playerId()](const ServerAnswer& answer) {
        if (asker == playerId()) (screen->*handler)(answer);
    });
}

} // namespace quarro
