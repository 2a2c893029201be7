/*
 * Builds move records, copies them and converts them to and from text. Copying and parsing both go
 * through the full create and then add the clocks, leaving the captured piece null for a replay to
 * fill in. The field order in toString and parce has to stay the same, or saved moves would be
 * misread.
 */
#include "game/board/CHSoo.h"

#include <cmath>

#include "game/Util/ZemUtil.h"

namespace quarro {
namespace {

constexpr std::size_t integerFields = 8;
constexpr std::size_t allFields = 10;

std::optional<std::int64_t> readClock(std::string_view seconds) {
    // Half the range, so that a clock that was read can still run.
    constexpr double largest = 0x1p62;
    const auto number = ZemUtil::leadingDecimal(seconds);
    // Tested before the cast, since converting a double that does not fit the integer is
    // undefined. The absolute value is used because clocks without a time limit are negative.
    if (!number || std::abs(*number * 1000) > largest) return std::nullopt;
    return static_cast<std::int64_t>(*number * 1000);
}

} // namespace

Ref<CHSoo> CHSoo::create(PieceType type, PieceColor color, Square start, Square end, CHSooExtra kind,
                         CHPiece* deadPiece, chessResult result) {
    auto soo = create();
    soo->pieceType_ = type;
    soo->pieceColor_ = color;
    soo->move_ = {start, end, kind};
    soo->deadPiece_ = deadPiece;
    soo->result_ = result;
    return soo;
}

Ref<CHSoo> CHSoo::copy() const {
    // The captured piece belongs to the board on which the move was played, so the copy gets none.
    auto soo = create(pieceType_, pieceColor_, move_.from, move_.to, move_.kind, nullptr, result_);
    soo->whiteTimeMS_ = whiteTimeMS_;
    soo->blackTimeMS_ = blackTimeMS_;
    return soo;
}

std::string CHSoo::toString() const {
    // Clocks are cut to whole seconds: 61999 ms is written as 61 and read back as 61000.
    return ZemUtil::format("%d;%d;%d;%d;%d;%d;%d;%d;%d;%d!", static_cast<int>(pieceType_),
                           static_cast<int>(pieceColor_), move_.from.column, move_.from.row, move_.to.column,
                           move_.to.row, static_cast<int>(move_.kind), static_cast<int>(result_), whiteTimeMS_ / 1000,
                           blackTimeMS_ / 1000);
}

Ref<CHSoo> CHSoo::parce(std::string_view text) {
    // Only the first record is read; without a '!' the whole text is taken.
    const auto fields = ZemUtil::divideToken(text.substr(0, text.find('!')), ";");
    if (fields.size() < allFields) return nullptr;

    std::array<int, integerFields> numbers{};
    for (std::size_t i = 0; i < integerFields; ++i) {
        const auto number = ZemUtil::leadingInteger(fields[i]);
        if (!number) return nullptr;
        numbers[i] = *number;
    }
    const auto whiteClock = readClock(fields[integerFields]);
    const auto blackClock = readClock(fields[integerFields + 1]);
    if (!whiteClock || !blackClock) return nullptr;

    const auto [type, color, startColumn, startRow, endColumn, endRow, kind, result] = numbers;
    auto soo = create(PieceType{type}, PieceColor{color}, {startColumn, startRow}, {endColumn, endRow},
                      CHSooExtra{kind}, nullptr, chessResult{result});
    soo->whiteTimeMS_ = *whiteClock;
    soo->blackTimeMS_ = *blackClock;
    return soo;
}

bool CHSoo::isPromotionPending() const {
    // A pawn's ordinary move to row 7 is pending until onPromoteRequest replaces the kind, for
    // instance with PromoteQueen.
    return pieceType_ == PieceType::Pawn && move_.kind == CHSooExtra::Ordinary && move_.to.isOnBackRank();
}

Array<CHSoo> copyOfMoves(const Array<CHSoo>& moves) {
    Array<CHSoo> copies;
    copies.reserve(moves.size());
    for (const auto& soo : moves) copies.push_back(soo->copy());
    return copies;
}

} // namespace quarro
