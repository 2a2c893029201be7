#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The words and numbers that the game and its server agree on; docs/server.md gives their meaning.

namespace quarro {

/// The two endpoints, below the server's base address.
inline constexpr std::string_view commandPath = "chess/handler.php";
inline constexpr std::string_view pushPath = "chess/push";

/// The time limits, in minutes, that a game on the server may have, in the order in which the setup offers them.
inline constexpr std::array timeLimitMinutes{30, 90, 240, 720};

/// Below this many, a player's kings come back one at a time, each `secondsPerKing` after the last.
inline constexpr int fullKings = 10;
inline constexpr int secondsPerKing = 3600;

/// How many finished games a player needs before playing a ranked one.
inline constexpr int gamesBeforeRanked = 5;

/// What the creator of a game on the server pays, in kings.
inline constexpr int normalGamePrice = 2;
inline constexpr int rankedGamePrice = 5;
inline constexpr int invitationPrice = 1;

/// A nickname, trimmed, holds 1 to this many characters.
inline constexpr std::size_t longestNick = 64;

/// What a new nickname costs, in kings, after that many changes. The first is free.
constexpr std::int64_t nicknamePrice(std::int64_t earlierChanges) {
    return earlierChanges <= 0 ? 0 : earlierChanges * 10 + 40;
}

enum class Command {
    Version,
    Connect,
    Register,
    CreateGame,
    SearchGame,
    JoinGame,
    Resign,
    AddSoo,
    TurnChange,
    GameData,
    FetchData,
    UserData,
    PromotePawn,
    AgreeDraw,
    TimeOut,
    Recent,
    RecentData,
    RequestFriend,
    MyFriends,
    AcceptFriend,
    NotAcceptFriend,
    BreakFriend,
    DeleteGame,
    InviteNo,
    InviteYes,
    UpdateNick,
    SearchRecent,
    CoinReward,
    Rank,
    // The last, by which the names are counted.
    AdInfo,
};

inline constexpr auto commandNames = std::to_array<std::string_view>({
    "version",      "connect",       "register",          "create_game",  "search_game", "join_game",
    "resign",       "add_soo",       "turn_change",       "game_data",    "fetch_data",  "user_data",
    "promote_pawn", "agree_draw",    "time_out",          "recent",       "recent_data", "request_friend",
    "my_friends",   "accept_friend", "not_accept_friend", "break_friend", "delete_game", "invite_no",
    "invite_yes",   "update_nick",   "search_recent",     "coin_reward",  "rank",        "ad_info",
});
// A command added without its name would read past the end of the names.
static_assert(commandNames.size() == static_cast<std::size_t>(Command::AdInfo) + 1, "a name for every command");

/// The first field of a push message, "kind|game number|anything".
enum class PushKind {
    JoinGame,
    TurnChange,
    AgreeDraw,
    ThreeFold,
    FiftyMove,
    TimeOutWin,
    TimeOutLose,
    Resign,
    InviteGame,
    InviteNo,
    InviteYes,
    // The last, by which the names are counted.
    InviteDelete,
};

inline constexpr auto pushKindNames = std::to_array<std::string_view>({
    "join_game",
    "turn_change",
    "agree_draw",
    "three_fold",
    "50_move",
    "time_out_win",
    "time_out_lose",
    "resign",
    "invite_game",
    "invite_no",
    "invite_yes",
    "invite_delete",
});
static_assert(pushKindNames.size() == static_cast<std::size_t>(PushKind::InviteDelete) + 1, "a name for every kind");

/// An answer's "result_code". One that the asking screen does not know ends the player's application.
enum class ResultCode {
    Success = 0,
    Maintenance = 1,
    UnregisteredAddress = 102,
    NotEnoughKings = 109,
    NotEnoughSlots = 110,
    NoSlotToJoin = 111,
    FriendHasNoSlot = 112,
    Refused = 113,
    // No honest game is ever answered with these.
    Malformed = 400,
    Forbidden = 403,
    AgainstTheRules = 422,
};

constexpr std::string_view nameOf(Command command) {
    return commandNames[static_cast<std::size_t>(command)];
}

constexpr std::string_view nameOf(PushKind kind) {
    return pushKindNames[static_cast<std::size_t>(kind)];
}

/// The enumerator whose number is the position of `name` in `names`.
template <class Enum, std::size_t count>
constexpr std::optional<Enum> findNamed(const std::array<std::string_view, count>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return static_cast<Enum>(found - names.begin());
}

constexpr std::optional<Command> commandNamed(std::string_view name) {
    return findNamed<Command>(commandNames, name);
}

constexpr std::optional<PushKind> pushKindNamed(std::string_view name) {
    return findNamed<PushKind>(pushKindNames, name);
}

} // namespace quarro
