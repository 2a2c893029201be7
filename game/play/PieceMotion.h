#pragma once

#include "engine/scene/Action.h"
#include "game/Util/Prelude.h"

/// How pieces travel on the board and off it, in the games and in the review.
namespace quarro::motion {

/// The time that a piece takes for any journey.
inline constexpr Duration moveTime = 500ms;

/// Glides to a point, lifted a little on the way.
Action move(Point to);
/// The same once the piece before it has arrived, as the rook follows its king.
Action moveSecond(Point to);
/// Waits for the capturing piece to arrive, then shrinks away to its place beside the board.
Action capture(Point place);
/// Comes back from beside the board and grows to full size.
Action revive(Point to);

/// Where the pieces lie that one player has taken.
enum class CapturedRows {
    Bottom,
    Top,
    TopTurned, ///< For a player who sits at the top edge, clear of that player's clocks.
};

/// The place of the piece that was the `index`th of its colour to be taken, counted from 0.
Point capturedPlace(CapturedRows rows, int index);

} // namespace quarro::motion
