#pragma once

#include <gmock/gmock.h>

#include "game/Util/ZemUtil.h"
#include "tools/rules/Notation.h"
#include "tools/rules/Player.h"

namespace test {

using namespace quarro;
using rules::Player;

inline Square at(std::string_view name) {
    return rules::readSquare(name).value_or(noSquare);
}

/// Follows words such as "e2e4 e7e5 undo".
inline void follow(Player& player, std::string_view words) {
    for (const std::string& word : ZemUtil::divideToken(words, " ")) ASSERT_TRUE(player.follow(word)) << word;
}

/// The records of a game from the starting position, as a file or a peer would hand them over.
inline Array<CHSoo> recordsOf(std::string_view words) {
    Player player;
    follow(player, words);
    return copyOfMoves(player.controller().getChessSoo());
}

inline std::vector<std::string> textsOf(const Array<CHSoo>& moves) {
    std::vector<std::string> texts;
    for (const auto& soo : moves) texts.push_back(soo->toString());
    return texts;
}

/// White is to move, and can promote by taking a rook with b7a8.
inline constexpr std::string_view beforePromotion = "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2";

/// En passant by both sides, both castlings, and all four promotions.
inline constexpr std::string_view everyKindOfMove =
    "e2e4 b7b5 e4e5 b5b4 a2a4 b4a3 g1f3 f7f5 e5f6 b8c6 f1e2 c8b7 e1g1 e7e6 f6g7 d8e7 g7h8q e8c8 h2h4 a3b2 h4h5 "
    "b2a1n h5h6 d7d5 f3g5 d5d4 g5h7 d4d3 h7f6 d3e2 h6h7 e2f1r g1f1 a7a6 h7g8b";

} // namespace test
