/*
 * Reads game slots in two forms: the player's own games, and open games found by a search. Both
 * share readTerms and readCreator but differ in which members may be null. Whatever is not read
 * keeps its default from CHGameInfo.
 */
#include "game/net/CHGameInfo.h"

namespace quarro {
namespace {

/// What the player's own games and other players' open ones have in common.
CHGameInfo readTerms(JsonRecord& record) {
    CHGameInfo game;
    game.seq = record.integer("seq");
    // An enum class has int beneath it, so a number without an enumerator survives the cast
    // unchanged.
    game.state = static_cast<GameSlotState>(record.integer("state"));
    game.timeLimit = record.integer("time_limit");
    game.isNoGuide = record.flag("is_no_guide");
    game.pieceType = record.integer("piece_type");
    game.createdTime = record.integer("created_time");
    game.sooCount = record.isNull("soo_count") ? 0 : record.integer("soo_count");
    game.isRankedMatch = record.flag("is_ranked_match");
    return game;
}

void readCreator(JsonRecord& record, CHGameInfo& game) {
    game.userNick = record.string("user_nick");
    game.userPoint = record.integer("user_point");
}

} // namespace

std::optional<CHGameInfo> CHGameInfo::read(const Json& slot) {
    JsonRecord record(slot);
    CHGameInfo game = readTerms(record);
    readCreator(record, game);
    // A null invite_id leaves both ids empty. An empty one still has user_id read, but the check
    // below then skips the second player's name and points, and "b" has them read too.
    if (!record.isNull("invite_id")) {
        game.userId = record.string("user_id");
        game.inviteId = record.string("invite_id");
    }
    if (!game.inviteId.empty()) {
        game.inviteNick = record.string("invite_nick");
        game.invitePoint = record.integer("invite_point");
    }
    // Null becomes -1, which hasStarted() counts as started; only 0 means that the game has not
    // begun.
    game.startTime = record.isNull("start_time") ? unknownStart : record.integer("start_time");
    return record.ifWhole(std::move(game));
}

std::optional<CHGameInfo> CHGameInfo::readOpenGame(const Json& slot) {
    JsonRecord record(slot);
    CHGameInfo game = readTerms(record);
    game.userId = record.string("user_id");
    // An open game may come without its creator's name. It is still listed, with an empty nickname
    // and 0 points.
    if (!record.isNull("user_nick")) readCreator(record, game);
    return record.ifWhole(std::move(game));
}

} // namespace quarro
