/*
 * Checks the text form of a move record in both directions: what toString writes, which sloppy
 * input parce accepts, and which input it refuses by returning null.
 */
#include "tests/game/board/Games.h"

namespace test {
namespace {

TEST(MoveText, CarriesWholeSeconds) {
    const auto soo = CHSoo::create(PieceType::King, PieceColor::Black, at("e8"), at("g8"), CHSooExtra::Castling,
                                   nullptr, chessResult::WhiteInCheck);
    soo->setWhiteTimeMS(897'654);
    soo->setBlackTimeMS(-1'003'999);
    // King, Black, e8 as 4;7, g8 as 6;7, castling as 0, the result as 4, then the clocks.
    // Milliseconds are cut towards zero, so -1'003'999 becomes -1003, not -1004.
    EXPECT_EQ(soo->toString(), "5;1;4;7;6;7;0;4;897;-1003!");

    const auto read = CHSoo::parce(soo->toString());
    EXPECT_EQ(read->getMove(), soo->getMove());
    EXPECT_EQ(read->getWhiteTimeMS(), 897'000);
    EXPECT_EQ(read->getBlackTimeMS(), -1'003'000);
    EXPECT_EQ(CHSoo::parce("0;0;0;0;0;0;0;0;12.5;0!")->getWhiteTimeMS(), 12'500);
}

TEST(MoveText, IsReadLeniently) {
    // The last text shows most of the leniency: "x" and an empty field count as 0, "4x" as 4,
    // "1e3" as 1000, and an eleventh field is ignored.
    for (const char* text : {"0;0;4;1;4;3;6;0;1000;900", "0;0;4;1;4;3;6;0;1000;900!junk;1",
                             "0;0;4;1;4;3;6;0;1000;900;!", "x;;4x; 1;+4;3;6;0;1e3;900.9;11th!"}) {
        const auto soo = CHSoo::parce(text);
        ASSERT_TRUE(soo) << text;
        EXPECT_EQ(soo->toString(), "0;0;4;1;4;3;6;0;1000;900!") << text;
    }
}

// An empty last field does not count, so "897;!" has only nine. 4294967300 would wrap to a valid 4
// in 32 bits, and 1e16 seconds overflow 64 bits as milliseconds.
TEST(MoveText, IsRefusedWhenShortOrTooLarge) {
    for (const char* text : {"", "!0;0;4;1;4;3;6;0;897;900!", "0;0;4;1;4;3;6;0;897!", "0;0;4;1;4;3;6;0;897;!",
                             "0;0;4294967300;1;4;3;6;0;897;900!", "0;0;4;1;4;3;6;0;1e16;900!",
                             "0;0;4;1;4;3;6;0;897;-1e999!", "0;0;4;1;4;3;6;0;nan;900!"}) {
        EXPECT_FALSE(CHSoo::parce(text)) << text;
    }
}

} // namespace
} // namespace test
