#pragma once

#include <optional>
#include <string>

#include "game/net/wire/Json.h"

namespace quarro {

/// A friendship, or a request for one. "Friend" is whichever of the two parties is not the player.
struct CHFriendInfo {
    /// An element of a friend list, as the player with that id sees it. Nothing if it breaks that form.
    static std::optional<CHFriendInfo> read(const Json& friendship, const std::string& playerId);

    /// False for a request that has not been answered.
    bool isFriendship() const { return status == 0; }

    int seq = 0; ///< The friendship's number on the server.
    std::string senderId;
    std::string receiverId;
    std::string friendId;
    std::string senderNick;
    std::string receiverNick;
    std::string friendNick;
    int senderPoint = 0;
    int receiverPoint = 0;
    int friendPoint = 0;
    int status = 0;
};

} // namespace quarro
