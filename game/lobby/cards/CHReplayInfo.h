#pragma once

#include <optional>
#include <string>

#include "game/net/wire/Json.h"

namespace quarro {

/// A finished game as the server lists it. "User" is the player who created it, "invite" the other one.
struct CHReplayInfo {
    /// Nothing if the element breaks that form.
    static std::optional<CHReplayInfo> read(const Json& element);

    /// The server gives a higher code to a game whose card is to show no points.
    bool showsPoints() const { return winner <= 1; }
    bool creatorPlayedWhite() const { return pieceType == 1; }

    int seq = 0; ///< The number under which the server keeps its moves.
    std::string userId;
    std::string inviteId;
    std::string userNick;
    std::string inviteNick;
    std::string data;
    int winner = 0;
    std::string result; ///< How it ended: "resign", "stalemate" and so on.
    int pieceType = 0;  ///< Not a piece: 1 when the creator played white.
    int endTime = 0;
    int userPoint = 0;
    int invitePoint = 0;
    int userDelta = 0;
    int inviteDelta = 0;
    int sooCount = 0;
    bool isRankedMatch = false;
};

} // namespace quarro
