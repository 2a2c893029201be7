/*
 * Plays offline games through the screen and checks what the board, clocks, popups and menu show.
 * Moves are written as "e2e4", with a letter added for the piece of a promotion, and time is moved
 * on with skip, so hours pass at once. resume plays an earlier game on a controller without a
 * screen and opens the setup popup for it; startGame must follow before moves can be played. Tests
 * that need several settings create further devices beside the fixture's app.
 */
#include "game/Util/ZemUtil.h"
#include "game/play/CHGamePlayNormal.h"
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using namespace quarro;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Image = ResourceImageTag;

/// En passant, a promotion by capture for each side, and a castling.
constexpr std::string_view everyKindOfMove =
    "e2e4 a7a6 e4e5 d7d5 e5d6 a6a5 d6c7 a5a4 c7b8q a4a3 g1f3 a3b2 f1c4 b2a1n e1g1";
// Leads back to the position it began with. The space at the end lets copies be joined to each
// other and to further moves.
constexpr std::string_view knightsOutAndBack = "g1f3 g8f6 f3g1 f6g8 ";
constexpr std::string_view threefoldForWhite =
    "You can claim a draw by threefold repetition rule.\n\nWhite has the right to decide.";

std::string repeated(std::string_view moves, int times) {
    std::string all;
    while (times-- > 0) all += moves;
    return all;
}

/// Opens the setup popup for a game that began with `limitMS` and these ordinary moves, a second each.
Array<CHSoo> resume(App& app, const std::string& moves, std::int64_t limitMS = 900'000) {
    const auto earlier = CHController::createStarted();
    earlier->setWhiteTimeMS(limitMS);
    earlier->setBlackTimeMS(limitMS);
    for (const std::string& move : ZemUtil::divideToken(moves, " ")) {
        // Charged to the side about to move, so after five moves White has spent 3 s and Black 2
        // s.
        earlier->consumeTime(1000);
        // From "e2e4" this takes e2 and then e4. A letter for a promotion would be ignored, hence
        // ordinary moves only.
        EXPECT_TRUE(earlier->playTurn({square(move), square(move.substr(2))})) << move;
    }
    app.engine().stage().pushScene(CHGamePlayNormal::createSceneWithSoo(earlier->getChessSoo()));
    app.settle();
    // Lets a test check that play after resuming leaves these records alone.
    return earlier->getChessSoo();
}

class OfflineGame : public testing::Test {
protected:
    App app;
};

TEST_F(OfflineGame, PlaysAndTakesBackEveryKindOfMoveFromEitherSide) {
    for (const bool white : {true, false}) {
        App device;
        startOfflineGame(device, {.white = white});
        play(device, everyKindOfMove);
        EXPECT_EQ(movesOn(device), everyKindOfMove);
        // Castling is marked by the king's squares, not the rook's.
        EXPECT_EQ(marked(device, Image::LastMoveMark), "e1 g1");
        expectPiecesInPlace(device);

        // Faster than the pieces can follow.
        while (boardOn(device).getLastSoo()) {
            pressInMenu(device, "Undo");
            device.skip(100ms);
        }
        expectPiecesInPlace(device);
        EXPECT_EQ(marked(device, Image::LastMoveMark), "");
        // The same moves are possible again only if undoing has also restored the rights to castle
        // and to capture en passant.
        play(device, everyKindOfMove);
        expectPiecesInPlace(device);
    }
}

TEST_F(OfflineGame, MarksTheFingerTheSelectionAndItsTargets) {
    startOfflineGame(app);
    play(app, "e2e4 a7a6 e4e5 d7d5");

    app.touch(TouchPhase::Began, boardOn(app).getRealPoint(square("a1")));
    EXPECT_EQ(marked(app, Image::Cursor), "a1");
    // A point off the board: the mark goes although the finger is still down.
    app.touch(TouchPhase::Moved, {30, 600});
    EXPECT_EQ(marked(app, Image::Cursor), "");
    app.touch(TouchPhase::Moved, boardOn(app).getRealPoint(square("e5")));
    EXPECT_EQ(marked(app, Image::Cursor), "e5");
    // The square under the lifted finger is selected, not a1, where the touch began.
    app.touch(TouchPhase::Ended, boardOn(app).getRealPoint(square("e5")));
    EXPECT_EQ(marked(app, Image::Cursor), "");
    EXPECT_EQ(marked(app, Image::SelectionMark), "e5");
    // The pawn on e5 may step to e6. As d7d5 was the move just before, it may also capture en
    // passant on d6, which has a dot of its own kind.
    EXPECT_EQ(marked(app, Image::TargetDot), "e6");
    EXPECT_EQ(marked(app, Image::SpecialTargetDot), "d6");

    // No target of the pawn, so the tap drops the selection.
    tapSquare(app, "h4");
    EXPECT_EQ(marked(app, Image::SelectionMark) + marked(app, Image::TargetDot), "");

    App unguided;
    startOfflineGame(unguided, {.noGuide = true});
    tapSquare(unguided, "e2");
    EXPECT_EQ(marked(unguided, Image::SelectionMark), "e2");
    EXPECT_EQ(marked(unguided, Image::TargetDot), "");
}

TEST_F(OfflineGame, TheOpenMenuKeepsItsPanelsTouchesFromTheBoardUnderIt) {
    startOfflineGame(app);
    app.tap("Menu");
    // Together these taps would play the knight's move g1f3 if they reached the board; the same
    // move is played for real at the end.
    tapSquare(app, "g1");
    tapSquare(app, "f3");
    app.skip(1s);
    EXPECT_EQ(marked(app, Image::Cursor), "");
    app.tap("Cancel");
    EXPECT_EQ(movesOn(app), "");
    EXPECT_EQ(marked(app, Image::SelectionMark), "");

    play(app, "g1f3");
    EXPECT_EQ(movesOn(app), "g1f3");
}

TEST_F(OfflineGame, ACapturedPieceLeavesOnceItsCaptorHasArrived) {
    startOfflineGame(app);
    play(app, "e2e4 d7d5");
    // Must be looked up before the capture, after which d5 holds the captor.
    const CHPiece* pawn = boardOn(app).getPieceAt(square("d5"));
    play(app, "e4d5");
    // The captured pawn still stands on its square when the move has just been made.
    EXPECT_EQ(pawn->position(), boardOn(app).getRealPoint(square("d5")));
    // White loses four pawns, a rook and a knight, Black two pawns and a queen, so several kinds
    // of piece must find their places beside the board.
    play(app, "d8d5 a2a3 d5g2 a3a4 g2h1 a4a5 h1h2 a5a6 h2g1 a6b7 g1f2 e1f2");
    expectPiecesInPlace(app);
    EXPECT_EQ(pawn->position(), (Point{466, 392}));
    EXPECT_EQ(boardOn(app).getDeadPieceWhite().at(1)->position(), (Point{614 - 72, 1652}));
}

TEST_F(OfflineGame, EachPlayerSeesTheirOwnClockLarge) {
    app.tap("Offline game");
    // Time spent in the setup must not count on any clock.
    app.skip(1min);
    app.host().takeCalls();
    startGame(app, {.white = false, .timeIndex = 1});
    EXPECT_THAT(app.host().takeCalls(), ElementsAre("trackerEvent(TimeLimit, 30_min)"));

    app.enterBackground();
    // White, across the board here, is to move, and the clock runs on in the background: 30:00
    // less 65 s is 28:55.
    app.skip(65s);
    app.enterForeground();
    EXPECT_EQ(textAt(app, topClock), "28:55");
    EXPECT_EQ(textAt(app, bottomSubClock), "28:55");
    EXPECT_EQ(textAt(app, bottomClock), "30:00");
    EXPECT_EQ(textAt(app, topSubClock), "30:00");
}

TEST_F(OfflineGame, ClocksWithoutLimitCountUp) {
    startOfflineGame(app, {.timeIndex = 3});
    app.skip(2h);
    // White's two hours are shown as 120 minutes, and Black's 1999 ms are cut to one whole second.
    play(app, "e2e4");
    app.skip(1999ms);
    EXPECT_EQ(textAt(app, bottomClock), "120:00");
    EXPECT_EQ(textAt(app, topClock), "00:01");
}

TEST_F(OfflineGame, SleepsUntilTheRunningClockShowsAnotherSecond) {
    for (const int timeIndex : {0, 3}) {
        App device;
        startOfflineGame(device, {.timeIndex = timeIndex});
        // The pawn has reached a8, and White's clock must run on while the choice is open.
        if (timeIndex == 3) play(device, "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 h7h6 b7a8"); // Its piece is not chosen.
        device.skip(1300ms);
        const std::string before = textAt(device, bottomClock);
        // The engine may sleep exactly until the text changes: not yet 1 ms before that, but at
        // the moment itself.
        device.skip(device.engine().idleTime() - 1ms);
        EXPECT_EQ(textAt(device, bottomClock), before);
        device.skip(1ms);
        EXPECT_NE(textAt(device, bottomClock), before);
    }
}

TEST_F(OfflineGame, AMateEndsTheGameAndLeavesTheBoardToLookAt) {
    startOfflineGame(app);
    play(app, "f2f3 e7e5 g2g4 d8h4");
    EXPECT_THAT(messagesOn(app), ElementsAre("Black Wins - Checkmate"));
    EXPECT_EQ(textAt(app, bottomResult), "Checkmate");
    // Only the mated side, White at the bottom, gets the word.
    EXPECT_EQ(textAt(app, topResult), "");
    app.tap("OK");

    pressInMenu(app, "Undo");
    // Undo does nothing once the game is over: all four moves remain.
    EXPECT_EQ(boardOn(app).getSooCount(), 4);
    app.tap("Menu");
    EXPECT_FALSE(app.shows("Draw"));
    app.tap("Exit");
    app.tap("Yes");
    EXPECT_TRUE(app.shows("Offline game"));
}

TEST_F(OfflineGame, AStalemateIsShownToBothAndItsOkLeaves) {
    startOfflineGame(app);
    play(app, "e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 b8c8 f7g6 c8e6");
    EXPECT_THAT(messagesOn(app), ElementsAre("Draw - Stalemate"));
    EXPECT_EQ(textAt(app, bottomResult), "Stalemate");
    EXPECT_EQ(textAt(app, topResult), "Stalemate");
    // Leaves the game, whereas the OK after a mate keeps the board in view.
    app.tap("OK");
    EXPECT_TRUE(app.shows("Offline game"));
}

TEST_F(OfflineGame, ADrawAgreedInMidMoveIsFinal) {
    startOfflineGame(app);
    play(app, "a2a4 b7b5 a4b5 h7h6 b5b6 h6h5 b6a7 h5h4");
    app.tap("Menu");
    // A running game offers no Exit.
    EXPECT_FALSE(app.shows("Exit"));
    app.tap("Cancel");

    // The capture on b8 would promote the pawn. The draw is agreed before the move ends, so no
    // choice of piece opens and the count stays at the eight moves played before.
    beginMove(app, "a7b8");
    pressInMenu(app, "Draw");
    app.tap("Yes");
    finishMove(app);
    EXPECT_EQ(gameOn(app).getCurrentPopup(), nullptr);
    EXPECT_TRUE(boardOn(app).isFinished());
    EXPECT_EQ(boardOn(app).getSooCount(), 8);
    EXPECT_EQ(resultOn(app), chessResult::AgreedDraw);
    EXPECT_EQ(textAt(app, bottomResult), "Draw - Mutual agreement");
    EXPECT_EQ(textAt(app, topResult), "Draw - Mutual agreement");
}

TEST_F(OfflineGame, AFallenClockClosesEverythingThatIsOpen) {
    startOfflineGame(app);
    play(app, "h2h3 a7a5 h3h4 a5a4 h4h5 a4a3 h5h6 a3b2 g2g3");
    beginMove(app, "b2a1");
    pressInMenu(app, "Draw");
    finishMove(app);
    // The choice is turned towards Black across the board.
    EXPECT_EQ(app.find<CHPieceSelectPopup>()->rotation(), 180);

    // Black's turn lasts until a piece is chosen, so it is Black's 15 minutes that run out, and
    // both the question about a draw and the choice must go.
    app.skip(15min);
    EXPECT_THAT(messagesOn(app), ElementsAre("White Wins - Timeout"));
    EXPECT_EQ(app.find<CHPieceSelectPopup>(), nullptr);
    EXPECT_EQ(textAt(app, topResult), "Time out");
    EXPECT_EQ(textAt(app, topClock), "00:00");
    app.tap("OK");

    // In a new game White is to move, so now White's clock falls.
    startOfflineGame(app);
    app.skip(15min);
    EXPECT_THAT(messagesOn(app), ElementsAre("Black Wins - Timeout"));
}

TEST_F(OfflineGame, UndoWaitsForTheEndOfTheTurn) {
    startOfflineGame(app);
    play(app, "a2a4 b7b5 a4b5 h7h6 b5b6 h6h5 b6a7 h5h4");
    beginMove(app, "a7b8");
    pressInMenu(app, "Undo");
    app.tap("Menu"); // It stays open, above the choice of a piece.
    finishMove(app);
    // Undo is refused while the choice is open as well: the promotion is still among the moves at
    // the end.
    app.tap("Undo");
    promote(app, PieceType::Bishop);
    play(app, "a8b8");
    EXPECT_THAT(movesOn(app), testing::EndsWith("h5h4 a7b8b a8b8"));
}

TEST_F(OfflineGame, UndoRestoresTheWordsAndTheCounters) {
    startOfflineGame(app);
    play(app, "e2e4 f7f6 g1f3 a7a6 f3g1 a6a5 d1h5 g7g6");
    EXPECT_EQ(textAt(app, topResult), "");
    pressInMenu(app, "Undo");
    EXPECT_EQ(textAt(app, topResult), "Check");
    // The second counter follows one side's own moves: White has made three since its pawn move
    // e2e4, whatever Black's pawns did. With Qh5 taken back as well, Black's a6a5 is the last
    // move, and its count is 0.
    EXPECT_TRUE(app.shows("1/3") && app.shows("3/50"));
    pressInMenu(app, "Undo");
    EXPECT_EQ(textAt(app, topResult), "");
    EXPECT_TRUE(app.shows("0/50"));
    // Eight moves less the two already undone. The starting position itself counts as 0 of 3.
    for (int left = 6; left > 0; --left) pressInMenu(app, "Undo");
    EXPECT_TRUE(app.shows("0/3"));
}

TEST_F(OfflineGame, ADeclinedClaimComesBackAndAnAcceptedOneStopsTheClocks) {
    startOfflineGame(app);
    // The position after g1f3 arises at half-moves 1, 5 and 9. White makes the ninth and so has
    // the right to decide; Black gets it when g8f6 repeats for the third time.
    play(app, repeated(knightsOutAndBack, 2) + "g1f3");
    EXPECT_THAT(messagesOn(app), ElementsAre(threefoldForWhite));
    EXPECT_TRUE(app.shows("3/3"));
    app.tap("No");
    play(app, "g8f6");
    EXPECT_THAT(messagesOn(app), ElementsAre(testing::EndsWith("Black has the right to decide.")));

    app.tap("Yes");
    // Far more than the 15 minutes of either clock, yet the result stays a draw.
    app.skip(1h);
    EXPECT_THAT(messagesOn(app), ElementsAre("Draw - Threefold repetition"));
    app.tap("OK");
    EXPECT_THAT(messagesOn(app), IsEmpty());
    EXPECT_EQ(resultOn(app), chessResult::ThreefoldDraw);
}

TEST_F(OfflineGame, TheFiftyMoveClaimFollowsOnlyADeclinedRepetition) {
    for (const bool claimRepetition : {true, false}) {
        App device;
        // 24 rounds and two more moves give each side 49 moves without a capture or a pawn move,
        // so f3g1 is White's fiftieth and repeats a position too. Both claims are due at once, and
        // the repetition is asked first.
        resume(device, repeated(knightsOutAndBack, 24) + "g1f3 g8f6");
        startGame(device);
        play(device, "f3g1");
        EXPECT_THAT(messagesOn(device), ElementsAre(threefoldForWhite));
        if (!claimRepetition) {
            device.tap("No");
            EXPECT_THAT(messagesOn(device), ElementsAre(StartsWith("You can claim a draw by fifty-move rule.")));
        }
        device.tap("Yes");
        EXPECT_THAT(messagesOn(device),
                    ElementsAre(claimRepetition ? "Draw - Threefold repetition" : "Draw - Fifty-move rule"));
        EXPECT_EQ(resultOn(device), claimRepetition ? chessResult::ThreefoldDraw : chessResult::FiftyMoveDraw);
    }
}

TEST_F(OfflineGame, AMateComesBeforeAClaim) {
    // After e7e5 Black makes 48 knight moves in the rounds and then b8c6, so the mating d8h4 is
    // its fiftieth. The counter is full, but no claim is offered.
    resume(app, "f2f3 e7e5 " + repeated("b1c3 b8c6 c3b1 c6b8 ", 24) + "a2a3 b8c6 g2g4");
    startGame(app);
    play(app, "d8h4");
    EXPECT_TRUE(app.shows("50/50"));
    EXPECT_THAT(messagesOn(app), ElementsAre("Black Wins - Checkmate"));
}

TEST_F(OfflineGame, AResumedGameKeepsItsLimitItsClocksAndItsOwnRecords) {
    const Array<CHSoo> given = resume(app, "e2e4 d7d5 e4d5 d8d5 b1c3", 1'800'000);
    // The resumed game's limit of 30 minutes wins over the time chosen here.
    startGame(app, {.timeIndex = 2});
    EXPECT_EQ(boardOn(app).getInitTimeMS(), 1'800'000);
    EXPECT_EQ(textAt(app, bottomClock), "29:57");
    EXPECT_EQ(textAt(app, topClock), "29:58");
    EXPECT_TRUE(app.shows("1/3") && app.shows("1/50")) << "after the knight's move";
    expectPiecesInPlace(app);

    pressInMenu(app, "Draw");
    app.tap("Yes");
    EXPECT_EQ(resultOn(app), chessResult::AgreedDraw);
    // The draw is recorded in the resumed game only.
    EXPECT_EQ(given.back()->getChessResult(), chessResult::None);
}

TEST_F(OfflineGame, IsBuiltOnceHoweverOftenItIsUncovered) {
    startOfflineGame(app);
    play(app, "e2e4");
    // Building the scene again on its return would add nodes to this count.
    const auto nodes = app.all<Node>().size();
    app.engine().stage().pushScene(Scene::create());
    app.settle();
    app.engine().stage().popScene();
    app.settle();
    EXPECT_EQ(app.all<Node>().size(), nodes);
    play(app, "e7e5");
}

} // namespace
} // namespace test
