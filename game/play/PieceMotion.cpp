/*
 * Builds the actions that carry pieces about, timed in steps of moveTime so that one piece can
 * wait for another, and works out where captured pieces lie.
 */
#include "game/play/PieceMotion.h"

#include "game/board/CHController.h"

namespace quarro::motion {

using namespace actions;

Action move(Point to) {
    constexpr Duration liftTime = 100ms;
    // The scaling fills the same 500 ms as the glide: 100 up, 300 held, 100 down.
    return together(moveTo(moveTime, to, Ease::SineInOut),
                    sequence(scaleTo(liftTime, 1.2F), delay(moveTime - 2 * liftTime), scaleTo(liftTime, 1)));
}

Action moveSecond(Point to) {
    return sequence(delay(moveTime), move(to));
}

Action capture(Point place) {
    return sequence(delay(moveTime),
                    together(moveTo(moveTime, place), scaleTo(moveTime, CHController::deadPieceScale)));
}

Action revive(Point to) {
    return together(move(to), scaleTo(moveTime, 1));
}

Point capturedPlace(CapturedRows rows, int index) {
    constexpr int rowLength = 8;
    const bool firstRow = index < rowLength;
    const float along = 72.0F * static_cast<float>(index % rowLength);
    // Index 9 is the second place of the second row: x 466 + 72 = 538, y 272.
    if (rows == CapturedRows::Bottom) return {466 + along, firstRow ? 392.0F : 272.0F};
    // The turned rows fill from right to left, from 614 down to 110.
    return {rows == CapturedRows::Top ? 96 + along : 614 - along, firstRow ? 1652.0F : 1772.0F};
}

} // namespace quarro::motion
