/*
 * Builds the JSON text of the requests to the server and sends nothing itself. A maker lists the
 * parameters of its command and hands them to `from`, which adds the command's name, the user's id
 * and a token; the version and ad queries use `anonymous` and carry neither id nor token. Both
 * ways lead through `params`, which adds the device's time. The member names are what the server
 * reads, and they differ between commands even for the same thing, so they can't be unified here.
 */
#include "game/net/CHHttpCommand.h"

#include "game/app/bridge/CHCommon.h"
#include "game/net/CHUserInfo.h"
#include "game/net/wire/JsonText.h"

namespace quarro {
namespace {

using Members = std::vector<JsonText::Member>;

// Sent as "os" when connecting and registering.
constexpr int android = 1;

// Takes the list by value so that it can put the time in front. {"seq": 7} becomes {"device_time":
// ..., "seq": 7}, and an empty list still yields an object with the time.
JsonText params(Members members) {
    members.emplace(members.begin(), "device_time", CHCommon::getCurrentDeviceTime());
    return JsonText::object(members);
}

// For commands that can be sent before there is a user id.
std::string anonymous(Command command) {
    return JsonText::object({{"command", nameOf(command)}, {"params", params({})}}).text();
}

// Token and device time are taken while the text is built, so a text should be made for each
// request and not kept for later.
std::string from(std::string_view userId, Command command, Members members = {}) {
    return JsonText::object({{"command", nameOf(command)},
                             {"user_id", userId},
                             {"token", CHUserInfo::createToken()},
                             {"params", params(std::move(members))}})
        .text();
}

/// Requests carry a column or row with a fraction part, although answers do not.
JsonText coordinate(double line) {
    // The parameter's type does the work: a column 3 becomes 3.0 on its way in, and JsonText is
    // then built from a double.
    return line;
}

} // namespace

std::string CHHttpCommand::makeCommandVersion() {
    return anonymous(Command::Version);
}

std::string CHHttpCommand::makeCommandAdInfo() {
    return anonymous(Command::AdInfo);
}

std::string CHHttpCommand::makeCommandConnect(UserId userId, std::string_view pushId) {
    return from(userId, Command::Connect, {{"push_id", pushId}, {"os", android}});
}

// Has the same parameters as Connect; only the command's name tells them apart.
std::string CHHttpCommand::makeCommandRegister(UserId userId, std::string_view pushId) {
    return from(userId, Command::Register, {{"push_id", pushId}, {"os", android}});
}

std::string CHHttpCommand::makeCommandGetUserData(UserId userId) {
    return from(userId, Command::UserData);
}

std::string CHHttpCommand::makeCommandUserNickChange(UserId userId, std::string_view nick) {
    return from(userId, Command::UpdateNick, {{"nick", nick}});
}

std::string CHHttpCommand::makeCommandCoinReward(UserId userId) {
    return from(userId, Command::CoinReward);
}

std::string CHHttpCommand::makeCommandRank(UserId userId) {
    return from(userId, Command::Rank);
}

// `pieceType` is the creator's side, 1 for white and 0 for black, as in CHGameInfo. The friend's
// id is sent in any case, even when it is empty.
std::string CHHttpCommand::makeCommandCreateGame(UserId userId, int pieceType, int minutes, bool noGuide,
                                                 std::string_view friendId, bool ranked) {
    return from(userId, Command::CreateGame,
                {{"piece_type", pieceType},
                 {"time_limit", minutes},
                 {"is_no_guide", noGuide},
                 {"is_ranked_match", ranked},
                 {"friend_id", friendId}});
}

std::string CHHttpCommand::makeCommandDeleteGame(UserId userId, int gameNumber) {
    return from(userId, Command::DeleteGame, {{"game_num", gameNumber}});
}

// `ranked` is sent either way, so a search for normal games says false and does not leave the
// member out.
std::string CHHttpCommand::makeCommandSearchGame(UserId userId, bool ranked) {
    return from(userId, Command::SearchGame, {{"is_ranked_match", ranked}});
}

// The game's number goes out as "seq" here but as "game_num" when an invitation is accepted. Both
// commands also repeat the game's creation time.
std::string CHHttpCommand::makeCommandJoinGame(UserId userId, int gameNumber, int createdTime) {
    return from(userId, Command::JoinGame, {{"seq", gameNumber}, {"created_time", createdTime}});
}

std::string CHHttpCommand::makeCommandInviteYes(UserId userId, int gameNumber, int createdTime) {
    return from(userId, Command::InviteYes, {{"game_num", gameNumber}, {"created_time", createdTime}});
}

// Needs no creation time, unlike the acceptance above.
std::string CHHttpCommand::makeCommandInviteNo(UserId userId, int gameNumber) {
    return from(userId, Command::InviteNo, {{"game_num", gameNumber}});
}

std::string CHHttpCommand::makeCommandGetGameData(UserId userId, int gameNumber) {
    return from(userId, Command::GameData, {{"game_num", gameNumber}});
}

// Differs from GameData in the command's name alone.
std::string CHHttpCommand::makeCommandFetchGameData(UserId userId, int gameNumber) {
    return from(userId, Command::FetchData, {{"game_num", gameNumber}});
}

// Here "piece_type" is the kind of piece that moves, not the creator's side as in CreateGame. The
// squares go through `coordinate`, while the counts and the game's number stay whole numbers.
std::string CHHttpCommand::makeCommandAddSoo(UserId userId, int gameNumber, int moveCount, PieceType type,
                                             PieceColor color, Square start, Square end, CHSooExtra extra,
                                             chessResult result) {
    return from(userId, Command::AddSoo,
                {{"game_num", gameNumber},
                 {"soo_count", moveCount},
                 {"piece_type", type},
                 {"piece_color", color},
                 {"start_x", coordinate(start.column)},
                 {"start_y", coordinate(start.row)},
                 {"end_x", coordinate(end.column)},
                 {"end_y", coordinate(end.row)},
                 {"extra", extra},
                 {"result", result}});
}

// The extra is called "soo_extra" here and "extra" in AddSoo. The one square sent is the pawn's.
std::string CHHttpCommand::makeCommandPromotePawn(UserId userId, int gameNumber, Square pawn, CHSooExtra extra,
                                                  int moveCount) {
    return from(userId, Command::PromotePawn,
                {{"soo_extra", extra},
                 {"pawn_x", coordinate(pawn.column)},
                 {"pawn_y", coordinate(pawn.row)},
                 {"soo_count", moveCount},
                 {"game_num", gameNumber}});
}

// `moveCount` goes out as "soo_count", here and in the other commands that carry it.
std::string CHHttpCommand::makeCommandTurnChange(UserId userId, int gameNumber, int moveCount, EndTurnMessage message) {
    return from(userId, Command::TurnChange,
                {{"game_num", gameNumber}, {"soo_count", moveCount}, {"end_turn_message", message}});
}

std::string CHHttpCommand::makeCommandAgreeDraw(UserId userId, int gameNumber, int moveCount) {
    return from(userId, Command::AgreeDraw, {{"soo_count", moveCount}, {"game_num", gameNumber}});
}

// Has the same members as AgreeDraw, so the command's name alone decides whether a draw or a
// timeout is reported.
std::string CHHttpCommand::makeCommandTimeOut(UserId userId, int gameNumber, int moveCount) {
    return from(userId, Command::TimeOut, {{"soo_count", moveCount}, {"game_num", gameNumber}});
}

// Carries no move count, unlike a draw or a timeout.
std::string CHHttpCommand::makeCommandResign(UserId userId, int gameNumber) {
    return from(userId, Command::Resign, {{"game_num", gameNumber}});
}

std::string CHHttpCommand::makeCommandRecent(UserId userId) {
    return from(userId, Command::Recent);
}

// `userId` is still the player who asks; `searchId` is the one whose games are wanted.
// CHInternetReplayLayer uses Recent instead when it has no such id.
std::string CHHttpCommand::makeCommandSearchRecent(UserId userId, std::string_view searchId) {
    return from(userId, Command::SearchRecent, {{"search_id", searchId}});
}

// The number is the `seq` of a game in the list of finished games.
std::string CHHttpCommand::makeCommandRecentData(UserId userId, int recentNumber) {
    return from(userId, Command::RecentData, {{"recent_num", recentNumber}});
}

std::string CHHttpCommand::makeCommandRequestMyFriends(UserId userId) {
    return from(userId, Command::MyFriends);
}

// `friendId` has to be in encrypted form already, as the friends panel passes it; nothing is
// encrypted here.
std::string CHHttpCommand::makeCommandRequestFriend(UserId userId, std::string_view friendId) {
    return from(userId, Command::RequestFriend, {{"friend_id", friendId}});
}

// In this and the next two commands "seq" is the friendship's number, whereas in JoinGame it is a
// game's.
std::string CHHttpCommand::makeCommandRequestAcceptFriend(UserId userId, int seq) {
    return from(userId, Command::AcceptFriend, {{"seq", seq}});
}

// Serves both parties: the text does not say whether a request is refused or withdrawn, and only
// "user_id" shows which side it comes from.
std::string CHHttpCommand::makeCommandRequestNotAcceptFriend(UserId userId, int seq) {
    return from(userId, Command::NotAcceptFriend, {{"seq", seq}});
}

// Ends a friendship that exists; the friends panel sends NotAcceptFriend for a request that is
// still open.
std::string CHHttpCommand::makeCommandRequestBreakFriend(UserId userId, int seq) {
    return from(userId, Command::BreakFriend, {{"seq", seq}});
}

} // namespace quarro
