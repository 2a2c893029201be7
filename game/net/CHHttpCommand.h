/*
 * Declares stateless text builders for talking to the game server; nothing here sends. A caller
 * such as CHInternetCommon builds a command and passes it straight to askServer, which encrypts
 * and posts it. The answer's parameters are expected to give the device's time back as
 * device_time, from which CHHttpHandler samples the server's clock.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/board/ChessTypes.h"
#include "game/net/wire/Protocol.h"

namespace quarro {

/// Builds the JSON text of each server command, with the device's time and a fresh token.
class CHHttpCommand {
public:
    CHHttpCommand() = delete;

    using UserId = std::string_view;

    // A reference to the shared table of names, not a copy of it.
    static constexpr const auto& COMMAND = commandNames;

    static std::string makeCommandVersion();
    static std::string makeCommandAdInfo();

    // The player.

    static std::string makeCommandConnect(UserId userId, std::string_view pushId);
    static std::string makeCommandRegister(UserId userId, std::string_view pushId);
    // The result of the answer is read as a user record by CHUserInfo::setUserInfo.
    static std::string makeCommandGetUserData(UserId userId);
    static std::string makeCommandUserNickChange(UserId userId, std::string_view nick);
    // The answer is checked for success but not read for a balance; that comes with the user
    // record fetched after it.
    static std::string makeCommandCoinReward(UserId userId);
    static std::string makeCommandRank(UserId userId);

    // Finding an opponent.

    /// `pieceType` is 1 when the creator plays white and 0 when black. An empty `friendId` invites nobody.
    static std::string makeCommandCreateGame(UserId userId, int pieceType, int minutes, bool noGuide,
                                             std::string_view friendId, bool ranked);
    static std::string makeCommandDeleteGame(UserId userId, int gameNumber);
    static std::string makeCommandSearchGame(UserId userId, bool ranked);
    // A successful answer carries the whole user record, new slot included, and names the joined
    // game in its seq parameter.
    static std::string makeCommandJoinGame(UserId userId, int gameNumber, int createdTime);
    static std::string makeCommandInviteYes(UserId userId, int gameNumber, int createdTime);
    static std::string makeCommandInviteNo(UserId userId, int gameNumber);

    // Playing.

    static std::string makeCommandGetGameData(UserId userId, int gameNumber);
    static std::string makeCommandFetchGameData(UserId userId, int gameNumber);
    // start and end share a type, as do gameNumber and moveCount, so swapped arguments compile
    // unnoticed.
    static std::string makeCommandAddSoo(UserId userId, int gameNumber, int moveCount, PieceType type, PieceColor color,
                                         Square start, Square end, CHSooExtra extra, chessResult result);
    // moveCount comes last here, whereas makeCommandAddSoo takes it right after gameNumber.
    static std::string makeCommandPromotePawn(UserId userId, int gameNumber, Square pawn, CHSooExtra extra,
                                              int moveCount);
    static std::string makeCommandTurnChange(UserId userId, int gameNumber, int moveCount, EndTurnMessage message);
    static std::string makeCommandAgreeDraw(UserId userId, int gameNumber, int moveCount);
    static std::string makeCommandTimeOut(UserId userId, int gameNumber, int moveCount);
    static std::string makeCommandResign(UserId userId, int gameNumber);

    // Finished games.

    static std::string makeCommandRecent(UserId userId);
    static std::string makeCommandSearchRecent(UserId userId, std::string_view searchId);
    static std::string makeCommandRecentData(UserId userId, int recentNumber);

    // Friends.

    static std::string makeCommandRequestMyFriends(UserId userId);
    static std::string makeCommandRequestFriend(UserId userId, std::string_view friendId);
    // Takes a seq number, where makeCommandRequestFriend takes the friend's id.
    static std::string makeCommandRequestAcceptFriend(UserId userId, int seq);
    static std::string makeCommandRequestNotAcceptFriend(UserId userId, int seq);
    static std::string makeCommandRequestBreakFriend(UserId userId, int seq);
};

} // namespace quarro
