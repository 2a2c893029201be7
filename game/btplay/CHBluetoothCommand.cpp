// Writing the messages.

#include "game/btplay/CHBluetoothCommand.h"

#include "game/Util/ZemUtil.h"

namespace quarro {
namespace {

/// Flags and enumerators travel as their numbers.
template <class... Values> std::string write(std::string_view pattern, Values... values) {
    // The cast lets bools, enumerators and ints share the "%d" patterns. It would cut the fraction
    // off a float, so `makeTimeOutMessage` does its own formatting.
    return ZemUtil::format(pattern, static_cast<int>(values)...);
}

} // namespace

std::string CHBluetoothCommand::makeColorChangeMessage(bool hostWhite) {
    return write("cc|%d$", hostWhite);
}

std::string CHBluetoothCommand::makeTimeChangeMessage(int timeIndex) {
    return write("tch|%d$", timeIndex);
}

std::string CHBluetoothCommand::makeNoGuideChangeMessage(bool noGuide) {
    return write("ngc|%d$", noGuide);
}

std::string CHBluetoothCommand::makeSooListMessage(const Array<CHSoo>& moves) {
    std::string message = "sli|";
    // Each move brings its own closing bar. Two moves give "sli|a|b|$", and an empty list gives
    // "sli|$", which has the tag as its only field.
    for (const auto& soo : moves) message += soo->toString() + '|';
    return message + '$';
}

std::string CHBluetoothCommand::makeStartChessMessage(bool hostWhite, int timeIndex, bool noGuide) {
    return write("sc|%d|%d|%d$", hostWhite, timeIndex, noGuide);
}

std::string CHBluetoothCommand::makeChessSooMessage(PieceType type, PieceColor color, Square start, Square end,
                                                    CHSooExtra kind, chessResult result) {
    // The order is the one the reader counts on: piece type and color in fields 1 and 2, start in
    // 3 and 4, end in 5 and 6, then kind and result. Columns go before rows. Both devices must
    // number these enums alike, because only the numbers travel.
    return write("soo|%d|%d|%d|%d|%d|%d|%d|%d$", type, color, start.column, start.row, end.column, end.row, kind,
                 result);
}

std::string CHBluetoothCommand::makeCastlingMessage(Square kingFrom, Square kingTo) {
    // The bar before the "$" adds no field: "cst|4|0|6|0|" still splits into five.
    return write("cst|%d|%d|%d|%d|$", kingFrom.column, kingFrom.row, kingTo.column, kingTo.row);
}

std::string CHBluetoothCommand::makePromoteMessage(Square square, PieceType type) {
    return write("pm|%d|%d|%d$", square.column, square.row, type);
}

std::string CHBluetoothCommand::makeEndTurnMessage(int whiteSeconds, int blackSeconds, EndTurnMessage kind) {
    return write("et|%d|%d|%d|$", whiteSeconds, blackSeconds, kind);
}

std::string CHBluetoothCommand::makeTimeOutMessage(float whiteSeconds, float blackSeconds) {
    // The seconds travel as decimal text, and the reader keeps only the digits before the point:
    // "845.000000" arrives as 845.
    return ZemUtil::format("tmo|%s|%s|$", ZemUtil::ftos(whiteSeconds), ZemUtil::ftos(blackSeconds));
}

} // namespace quarro
