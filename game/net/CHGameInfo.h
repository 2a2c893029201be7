#pragma once

#include <optional>
#include <string>

#include "game/net/TimeControl.h"
#include "game/net/wire/Json.h"

namespace quarro {

/// Picks the badge on a game's card and nothing else. The server may send other numbers, which get none.
enum class GameSlotState { None = 0, Yellow = 1, Green = 2, Red = 3 };

/// One game slot. "User" is the player who created the game, "invite" the one who was invited or joined.
struct CHGameInfo {
    /// An element of a user record's "games". Nothing if it breaks that form.
    static std::optional<CHGameInfo> read(const Json& slot);
    /// An element of the answer to "search_game": a game that has no second player yet.
    static std::optional<CHGameInfo> readOpenGame(const Json& slot);

    static constexpr int notStarted = 0;
    static constexpr int unknownStart = -1;

    bool hasStarted() const { return startTime != notStarted; }
    bool creatorPlaysWhite() const { return pieceType != 0; }
    TimeControl timeControl() const { return {timeLimit, startTime}; }
    /// Whether that one of the game's two players has white.
    bool playsWhite(const std::string& playerId) const { return (playerId == userId) == creatorPlaysWhite(); }

    int seq = 0; ///< The game's number on the server.
    GameSlotState state = GameSlotState::None;
    std::string userId;
    std::string inviteId;
    int timeLimit = 0; ///< Minutes for each side.
    bool isNoGuide = false;
    std::string userNick;
    std::string inviteNick;
    int userPoint = 0;
    int invitePoint = 0;
    int pieceType = 0; ///< Not a piece: 1 when the creator plays white, 0 when black.
    int startTime = notStarted;
    int createdTime = 0;
    int sooCount = 0;
    bool isRankedMatch = false;
};

} // namespace quarro
