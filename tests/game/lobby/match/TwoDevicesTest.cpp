/*
 * Plays whole games by taps on two devices at once, with the server's pushes carrying each turn
 * from one to the other. Pushes arrive in their own time, so what the other device should show is
 * awaited, while the acting device can be checked at once. Each ending is compared in three
 * places: on both screens and in the server's own account of the game.
 */
#include "game/Util/ZemUtil.h"
#include "tests/game/lobby/match/MatchFixture.h"
#include "tests/game/play/Screen.h"

namespace {

using namespace quarro;
using namespace test;

/// Both players are at their devices, and pushes arrive.
class LiveMatch : public Match {
protected:
    /// Each move is made by taps, and has arrived and ended on the other device before the next.
    void playInTurn(std::string_view moves) {
        for (const std::string& move : ZemUtil::divideToken(moves, " ")) {
            const int before = boardOn(*white).getSooCount();
            // An even count of moves means that White is to play: after 0 moves White taps and
            // Black's device waits, after 1 the reverse. The count is read beforehand, so that the
            // arrival shows as any larger number.
            OnlineApp& other = before % 2 == 0 ? *black : *white;
            play(before % 2 == 0 ? *white : *black, move);
            ASSERT_TRUE(other.await([&] { return boardOn(other).getSooCount() > before; })) << move;
            finishMove(other);
        }
    }

    static bool comesToShow(Device& device, std::string_view text) {
        return device.await([&] { return device.shows(text); });
    }

    // The base class has started the server and the game by the time these open, and they are
    // closed before it takes the server down.
    const std::unique_ptr<OnlineApp> white = deviceOf(ann, Pushes::Up);
    const std::unique_ptr<OnlineApp> black = deviceOf(bob, Pushes::Up);
};

TEST_F(LiveMatch, GoesToMateWithCastlingEnPassantAndPromotions) {
    // e5d6 takes en passant straight after d7d5, g2h1n and c7b8r promote with a capture, to a
    // knight and a rook, and e1c1 castles long.
    const std::string moves = "e2e4 h7h5 e4e5 d7d5 e5d6 h5h4 g1f3 h4h3 f1c4 h3g2 d6c7 g2h1n c7b8r a7a6 d2d3 a6a5 "
                              "c1e3 a5a4 b1c3 a4a3 d1d2 b7b6 e1c1 b6b5 f3e5 b5b4 c4f7";
    playInTurn(moves);

    for (OnlineApp* device : {white.get(), black.get()}) {
        EXPECT_EQ(movesOn(*device), moves);
        EXPECT_TRUE(device->shows("White Wins - Checkmate"));
        device->tap("OK");
        device->tap("Menu");
        EXPECT_THAT(device->texts(), testing::IsSupersetOf({"Ann", "Bob", "Exit", "Save", "Cancel"}));
        for (const char* gone : {"Undo", "Draw", "Resign", "Refresh"}) EXPECT_FALSE(device->shows(gone)) << gone;
    }
    EXPECT_EQ(clocksOn(*white), clocksOn(*black));
    // The order of a promoting turn: the pawn's move goes first, then the chosen piece, and the
    // turn is handed over last.
    EXPECT_THAT(white->wire().takeCommands(), testing::HasSubstr("add_soo promote_pawn turn_change"));
    EXPECT_EQ(ending(), "white_win_checkm");
}

TEST_F(LiveMatch, EndsInADrawThatWasOfferedAndAgreed) {
    const auto offer = [&] {
        pressInMenu(*white, "Draw");
        white->tap("Yes");
    };
    offer();
    playInTurn("e2e4");
    black->tap("No");
    // It waits on White's device until White's next turn ends, so Black is asked after g1f3 and
    // not before e7e5.
    offer(); // In the opponent's turn.
    playInTurn("e7e5 g1f3");
    black->tap("Yes");

    EXPECT_TRUE(comesToShow(*white, "Your opponent has agreed to a draw."));
    EXPECT_EQ(resultOn(*white), chessResult::AgreedDraw);
    EXPECT_EQ(resultOn(*black), chessResult::AgreedDraw);
    EXPECT_FALSE(black->find<CHPopup>());
    EXPECT_EQ(ending(), "mutual_agreement");
    for (OnlineApp* device : {white.get(), black.get()}) {
        EXPECT_EQ(textAt(*device, bottomResult), "Draw - Mutual agreement");
        EXPECT_EQ(textAt(*device, topResult), "Draw - Mutual agreement");
    }
}

TEST_F(LiveMatch, EndsByAClaim) {
    playInTurn("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    // A turn carries one message, so the offer waiting here must give way to the claim made with
    // g1f3, the third time that this position arises.
    pressInMenu(*white, "Draw"); // The claim replaces this offer.
    white->tap("Yes");
    play(*white, "g1f3");
    white->tap("Yes");

    for (OnlineApp* device : {white.get(), black.get()}) {
        EXPECT_TRUE(comesToShow(*device, "Draw - Threefold repetition"));
        EXPECT_EQ(resultOn(*device), chessResult::ThreefoldDraw);
    }
    EXPECT_EQ(ending(), "three_fold");
}

TEST_F(LiveMatch, EndsByResignation) {
    playInTurn("e2e4");
    pressInMenu(*white, "Resign");
    white->tap("Yes");

    EXPECT_TRUE(white->shows("Lose - Resigned"));
    EXPECT_TRUE(comesToShow(*black, "Win - Resigned"));
    EXPECT_TRUE(boardOn(*white).isFinished() && boardOn(*black).isFinished());
    EXPECT_EQ(ending(), "resign");
}

TEST_F(LiveMatch, EndsOnTimeOnBothDevices) {
    playInTurn("e2e4");
    // Black is to move and has at most the half hour, so the jump exhausts it.
    black->skip(30min);
    for (OnlineApp* device : {black.get(), white.get()}) {
        EXPECT_TRUE(comesToShow(*device, "White Wins - Timeout"));
        EXPECT_EQ(resultOn(*device), chessResult::WhiteWinsOnTime);
        // Each device must announce the end once, whether its own clock or the server brings the
        // news.
        EXPECT_EQ(device->all<CHPopup>().size(), 1);
    }
    EXPECT_EQ(ending(), "time_out");
}

} // namespace
