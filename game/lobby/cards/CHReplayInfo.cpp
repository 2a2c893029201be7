/*
 * Reads one replay entry from a JSON element into a CHReplayInfo. The fields are read without a
 * check after each, and ifWhole decides at the end whether there is a game to return.
 */
#include "game/lobby/cards/CHReplayInfo.h"

namespace quarro {

std::optional<CHReplayInfo> CHReplayInfo::read(const Json& element) {
    constexpr std::string_view unknownNick = "N/A";
    JsonRecord record(element);
    const auto text = [&record](std::string_view name, std::string_view ifNull = {}) {
        // Lets a field be null: a null user_nick becomes "N/A", a null invite_id an empty string.
        return record.isNull(name) ? std::string(ifNull) : record.string(name);
    };

    CHReplayInfo game;
    game.seq = record.integer("seq");
    game.userId = record.string("user_id");
    game.userNick = text("user_nick", unknownNick);
    game.inviteId = text("invite_id");
    // Without an invite_id the nickname is not looked at and inviteNick keeps its initial value,
    // so "N/A" there stands for an opponent whose name is null.
    if (!game.inviteId.empty()) game.inviteNick = text("invite_nick", unknownNick);
    game.data = text("data");
    game.winner = record.integer("winner");
    game.result = record.string("result");
    game.pieceType = record.integer("piece_type");
    game.endTime = record.integer("end_time");
    game.userPoint = record.integer("user_point");
    game.invitePoint = record.integer("invite_point");
    game.userDelta = record.integer("user_delta");
    game.inviteDelta = record.integer("invite_delta");
    game.sooCount = record.integer("soo_count");
    game.isRankedMatch = record.flag("is_ranked_match");
    return record.ifWhole(std::move(game));
}

} // namespace quarro
