/*
 * Turns the server's move list into records that carry clocks. ServerMoves::read goes through the
 * array in order, has ServerMove::read check the elements, and feeds the clocks of one turn into
 * the next, so the order matters. One malformed move discards the whole game.
 */
#include "game/net/ServerMoves.h"

namespace quarro {
namespace {

template <class Enum> Enum readEnumerator(JsonRecord& record, std::string_view name) {
    return record.enumerator(name, lastEnumerator<Enum>);
}

Square readSquare(JsonRecord& record, std::string_view column, std::string_view row) {
    return {record.integerIn(column, 0, boardSize - 1), record.integerIn(row, 0, boardSize - 1)};
}

} // namespace

std::optional<ServerMove> ServerMove::read(const Json& move) {
    JsonRecord fields(move);
    ServerMove read;
    read.time = fields.integer("time");
    // Built even if a field was bad and read as zero; ifWhole drops it at the end.
    read.record = CHSoo::create(
        readEnumerator<PieceType>(fields, "piece_type"), readEnumerator<PieceColor>(fields, "piece_color"),
        readSquare(fields, "start_x", "start_y"), readSquare(fields, "end_x", "end_y"),
        readEnumerator<CHSooExtra>(fields, "extra"), nullptr, readEnumerator<chessResult>(fields, "result"));
    if (move["end_turn_message"].exists()) read.message = readEnumerator<EndTurnMessage>(fields, "end_turn_message");
    return fields.ifWhole(std::move(read));
}

std::optional<ServerMoves> ServerMoves::read(const Json& moves, TimeControl control) {
    if (!moves.isArray()) return std::nullopt;
    ServerMoves game{.lastTime = control.startTime};
    Clocks clocks = control.atStart();
    const std::vector<Json> elements = moves.elements();
    for (std::size_t earlierMoves = 0; earlierMoves < elements.size(); ++earlierMoves) {
        if (elements[earlierMoves].isNull()) continue;
        const auto move = ServerMove::read(elements[earlierMoves]);
        if (!move) return std::nullopt;

        // With 30 minutes a side and a start at 1000, a first move at 1010 leaves 3590 seconds to
        // both; less Black's 1800, White has 1790.
        clocks = control.during(earlierMoves, clocks, move->time);
        move->record->setWhiteTimeMS(clocks.white);
        move->record->setBlackTimeMS(clocks.black);
        game.records.push_back(move->record);
        game.lastTime = move->time;
        game.lastMessage = move->message;
        // An even index is White's turn. Skipped nulls are part of the index, so the sides stay
        // right after one.
        if (move->message == EndTurnMessage::DrawOffered)
            ++(earlierMoves % 2 == 0 ? game.whiteOffers : game.blackOffers);
    }
    return game;
}

} // namespace quarro
