#pragma once

#include <string>
#include <string_view>

#include "game/board/CHController.h"

/// The notations that chess programs share. The game itself uses neither.
namespace quarro::rules {

/// "e4". Nothing for any other text.
std::optional<Square> readSquare(std::string_view name);
std::string nameOf(Square square);

/// "e2e4", "e1g1" for castling, "e7e8q".
std::string nameOf(ChessMove move);

/// Sets up a position in Forsyth-Edwards notation on an empty board; the two move counts are not read.
/// False for a text that is no position, or whose position no game could hold.
[[nodiscard]] bool setUpFen(CHController& controller, std::string_view fen);

} // namespace quarro::rules
