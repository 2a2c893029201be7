/*
 * Builds the JSON records that answers consist of, out of games, players, turns and friendships.
 * The helpers at the top turn a stored phase and outcome into the codes and words that are sent.
 * Records that take a Store look players up by id while they are built, so nicknames are the
 * present ones even for an old game. Larger records nest smaller ones through listOf. They all
 * name players by alias, and withOwnUserId works on the finished text afterwards.
 */
#include "server/protocol/Results.h"

#include "game/net/wire/ZemCrypto.h"
#include "server/rules/Standing.h"

namespace quarro::server {
namespace {

/// The colour of the badge on a slot's card.
enum class SlotState { Waiting = 1, Running = 2, Over = 3 };

/// A card shows the points only for a code up to 1, so a draw that moves them has a code of its own.
enum class WinnerCode { RankedDraw = -1, White = 0, Black = 1, Draw = 2 };

// Friends is 0, so the stored `accepted` cannot be sent as a number directly: true would read as a
// mere request.
enum class FriendStatus { Friends = 0, Requested = 1 };

int flag(bool value) {
    return value ? 1 : 0;
}

// Open and Invited games both show as waiting.
SlotState stateOf(const Game& game) {
    if (game.phase == Phase::Finished) return SlotState::Over;
    return game.phase == Phase::Running ? SlotState::Running : SlotState::Waiting;
}

// Only for a finished game. A running one has Nobody as its winner too, and would pass for a draw.
WinnerCode winnerOf(const Game& game) {
    if (game.outcome.winner == PlayerId::Nobody) return game.setup.ranked ? WinnerCode::RankedDraw : WinnerCode::Draw;
    // The winner is stored as a player, so the colour follows from the setup: if the creator has
    // black and wins, white() is the guest and the code is Black.
    return game.outcome.winner == game.white() ? WinnerCode::White : WinnerCode::Black;
}

std::string_view reasonOf(const Game& game) {
    switch (game.outcome.ending) {
    case Ending::Resignation: return "resign";
    case Ending::Checkmate: return winnerOf(game) == WinnerCode::White ? "white_win_checkm" : "black_win_checkm";
    case Ending::Stalemate: return "stalemate";
    case Ending::ThreeFold: return "three_fold";
    case Ending::FiftyMoves: return "50_move";
    case Ending::TimeOut: return "time_out";
    case Ending::Agreement: return "mutual_agreement";
    case Ending::None: break;
    }
    return "";
}

/// As in a saved game, the last move of a replay also tells of an end that came after it.
chessResult lastResultOf(const Game& game, chessResult ofMove) {
    // These endings come from outside the last move's own result, so they replace it. Checkmate
    // and stalemate are already in that result, and a resignation leaves it as it was.
    switch (game.outcome.ending) {
    case Ending::ThreeFold: return chessResult::ThreefoldDraw;
    case Ending::FiftyMoves: return chessResult::FiftyMoveDraw;
    case Ending::Agreement: return chessResult::AgreedDraw;
    case Ending::TimeOut:
        return winnerOf(game) == WinnerCode::White ? chessResult::WhiteWinsOnTime : chessResult::BlackWinsOnTime;
    default: return ofMove;
    }
}

} // namespace

// The kings are sent as the Player holds them. The caller has to run refillKings first if those
// that have come back by now are to be counted.
JsonText userRecord(Store& store, const Player& player) {
    const auto slot = [&store](const Game& game) { return slotRecord(store, game); };
    return JsonText::object({{"user_id", player.alias},
                             {"user_nick", player.nick},
                             {"max_game", slotCount},
                             {"coin", player.kings},
                             {"coin_time", player.kingsTime},
                             {"point", player.points},
                             {"nick_change_count", player.nickChanges},
                             {"reward_time", player.rewardTime},
                             {"play_count", player.played},
                             {"games", listOf(store.currentGamesOf(player.id), slot)}});
}

JsonText slotRecord(Store& store, const Game& game) {
    const Player creator = store.player(game.creator);
    // A game that nobody has joined has no guest to look up. An empty Player gives it an empty
    // alias and nickname and 0 points.
    const Player guest = game.guest == PlayerId::Nobody ? Player{} : store.player(game.guest);
    return JsonText::object({{"seq", game.number},
                             {"state", stateOf(game)},
                             {"user_id", creator.alias},
                             {"user_nick", creator.nick},
                             {"user_point", creator.points},
                             {"invite_id", guest.alias},
                             {"invite_nick", guest.nick},
                             {"invite_point", guest.points},
                             {"time_limit", game.setup.minutes},
                             {"is_no_guide", flag(game.setup.noGuide)},
                             {"piece_type", flag(game.setup.creatorIsWhite)},
                             {"start_time", game.startTime},
                             {"created_time", game.createdTime},
                             {"soo_count", game.progress.turns},
                             {"is_ranked_match", flag(game.setup.ranked)}});
}

JsonText finishedRecord(Store& store, const Game& game) {
    const Player creator = store.player(game.creator);
    const Player guest = store.player(game.guest);
    // The points are those from before the game was counted, kept in its outcome, so they stay the
    // same while both play on. One stored gain serves both sides: 8 for the creator goes out as 8
    // and -8. Both players are looked up without a test, so the game must have had a guest.
    return JsonText::object({{"seq", game.number},
                             {"user_id", creator.alias},
                             {"invite_id", guest.alias},
                             {"user_nick", creator.nick},
                             {"invite_nick", guest.nick},
                             {"data", ""},
                             {"winner", winnerOf(game)},
                             {"result", reasonOf(game)},
                             {"piece_type", flag(game.setup.creatorIsWhite)},
                             {"end_time", game.outcome.time},
                             {"user_point", game.outcome.creatorPoints},
                             {"invite_point", game.outcome.guestPoints},
                             {"user_delta", game.outcome.creatorGain},
                             {"invite_delta", -game.outcome.creatorGain},
                             {"soo_count", game.progress.turns},
                             {"is_ranked_match", flag(game.setup.ranked)}});
}

JsonText replayRecord(Store& store, const Game& game) {
    std::vector<Turn> turns = store.wholeTurns(game);
    // With no whole turns there is no last one, and back() of an empty vector is undefined. Only
    // this copy changes: when White wins on time, the last turn goes out as WhiteWinsOnTime, while
    // the stored turn keeps its own result.
    if (!turns.empty()) turns.back().result = lastResultOf(game, turns.back().result);
    const JsonText info = JsonText::object({{"start_time", game.startTime},
                                            {"time_limit", game.setup.minutes},
                                            {"piece_type", flag(game.setup.creatorIsWhite)},
                                            {"user_nick", store.player(game.creator).nick},
                                            {"invite_nick", store.player(game.guest).nick}});
    return JsonText::object({{"game_info", info}, {"game_data", listOf(turns, turnRecord)}});
}

JsonText friendList(Store& store, PlayerId player) {
    // Requests that are not yet accepted are listed too. Both sides are written out whoever asks,
    // so the receiver of the list has to tell which of them is the friend.
    return listOf(store.friendshipsOf(player), [&store](const Friendship& friendship) {
        const Player sender = store.player(friendship.sender);
        const Player receiver = store.player(friendship.receiver);
        return JsonText::object({{"seq", friendship.number},
                                 {"sender_id", sender.alias},
                                 {"sender_nick", sender.nick},
                                 {"sender_point", sender.points},
                                 {"receiver_id", receiver.alias},
                                 {"receiver_nick", receiver.nick},
                                 {"receiver_point", receiver.points},
                                 {"status", friendship.accepted ? FriendStatus::Friends : FriendStatus::Requested}});
    });
}

JsonText rankRecord(const Player& player) {
    return JsonText::object({{"user_id", player.alias}, {"user_nick", player.nick}, {"point", player.points}});
}

// "seq" is the turn's number within its game, and "piece_type" the piece that moved; in the
// records of a game they are the game's number and the creator's colour.
JsonText turnRecord(const Turn& turn) {
    return JsonText::object({{"seq", turn.number},
                             {"time", turn.time},
                             {"piece_type", turn.move.type},
                             {"piece_color", turn.move.color},
                             {"start_x", turn.move.path.from.column},
                             {"start_y", turn.move.path.from.row},
                             {"end_x", turn.move.path.to.column},
                             {"end_y", turn.move.path.to.row},
                             {"extra", turn.move.path.kind},
                             {"result", turn.result},
                             {"end_turn_message", turn.message}});
}

std::string withOwnUserId(std::string_view answer, const Player& asker, std::string_view userId) {
    // Inside a JSON string every quote is escaped, so no nickname can look like this.
    const auto member = [](std::string_view id) { return "_id\":" + JsonText(id).text(); };
    return ZemCrypto::replace(answer, member(asker.alias), member(userId));
}

} // namespace quarro::server
