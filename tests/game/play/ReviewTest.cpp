/*
 * Drives the screen that replays saved games through opening, stepping, deleting and resuming. The
 * fixture writes a game file, goes through the menu to open it and presses buttons by their text
 * or their place. The pieces on the stage are gathered into a View and compared with one worked
 * out from a board that followed the same moves by the rules. Animations run on the time that a
 * test skips, so a press lands after a step or, on purpose, inside it.
 */
#include <cmath>
#include <set>

#include "engine/io/Files.h"
#include "game/app/bridge/CHCommon.h"
#include "game/play/PieceMotion.h"
#include "game/play/review/CHReview.h"
#include "tests/game/board/Games.h"
#include "tests/game/play/Ink.h"
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The two arrows are pressed by their place. These are the places while the bar is down; raised,
// it carries them 150 higher.
constexpr Point backButton{412, 100};
constexpr Point forwardButton{668, 100};
constexpr Point resultLine{540, 1547};
constexpr const char* resumeOffline = "Resume\nOffline game";
constexpr const char* cannotResume = "Cannot resume the game. This is wrong state.";

/// How pieces look: their pictures, places and sizes, in a fixed order.
using View = std::multiset<std::string>;

// Places are rounded to whole units and the scale to percent, so a small remainder of an animation
// does not make equal boards differ. A captured piece at scale 0.7 reads "size 70".
std::string lookOf(const CHPiece& piece, Point place, float scale) {
    return ZemUtil::format("%s at %d,%d size %d", piece.imageFile(), std::lround(place.x), std::lround(place.y),
                           std::lround(scale * 100));
}

View viewOf(const CHController& board) {
    View view;
    for (const Square square : allSquares) {
        if (const CHPiece* piece = board.getPieceAt(square)) view.insert(lookOf(*piece, board.getRealPoint(square), 1));
    }
    const auto addCaptured = [&](const Array<CHPiece>& pieces, motion::CapturedRows rows) {
        // The place in the row comes from the piece's own getDeadCount(), so the comparison covers
        // the order of the captures and not just their number.
        for (const auto& piece : pieces) view.insert(lookOf(*piece, capturedPlace(rows, piece->getDeadCount()), 0.7F));
    };
    addCaptured(board.getDeadPieceWhite(), motion::CapturedRows::Top);
    addCaptured(board.getDeadPieceBlack(), motion::CapturedRows::Bottom);
    return view;
}

class Review : public testing::Test {
protected:
    /// Every move takes its side one second.
    static void save(std::string_view name, std::string_view words, int seconds = 900) {
        const auto moves = recordsOf(words);
        for (int i = 0; i < std::ssize(moves); ++i) {
            // White moves at even i, so its count goes up first. With 900 seconds, i = 0 gives 899
            // and 900, i = 1 gives 899 and 899, and i = 3 gives 898 and 898, shown as 14:58.
            moves[i]->setWhiteTimeMS((seconds - (i + 2) / 2) * 1000);
            moves[i]->setBlackTimeMS((seconds - (i + 1) / 2) * 1000);
        }
        ASSERT_TRUE(CHCommon::saveChessfile(moves, name, seconds, "Ann", "Bo"));
    }

    void enter() { app.tap(CHLanguage::getText(textRegion::ReviewSavedGames)); }
    void open(std::string_view name) {
        app.tap(name);
        app.tap("Open");
    }
    void review(std::string_view words, int seconds = 900) {
        save("game", words, seconds);
        enter();
        open("game");
    }
    void step(Point button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            app.tap(button);
            // A second is as long as the longest step, a capture, so the next press is not
            // dropped.
            app.skip(1s);
        }
    }
    void raiseBar() {
        app.tap("More");
        app.skip(200ms);
    }

    View view() {
        View view;
        // Takes in every piece on the stage, captured ones included, so a piece left over from an
        // earlier step shows up as a difference.
        for (const CHPiece* piece : app.all<CHPiece>()) view.insert(lookOf(*piece, piece->position(), piece->scale()));
        return view;
    }
    static View viewAfter(std::string_view words) {
        Player player;
        follow(player, words);
        return viewOf(player.controller());
    }
    std::string state() {
        return textAt(app, bottomClock) + ' ' + textAt(app, bottomSubClock) + ' ' + textAt(app, resultLine);
    }
    files::Path fileOf(const std::string& name) const { return app.profile() / "fendral" / (name + ".qsv"); }

    App app;
};

TEST_F(Review, StepsThroughEveryKindOfMoveAndBack) {
    review(everyKindOfMove);
    Player rules;
    for (const std::string& move : ZemUtil::divideToken(everyKindOfMove, " ")) {
        follow(rules, move);
        step(forwardButton);
        ASSERT_EQ(view(), viewOf(rules.controller())) << move;
    }
    // A press beyond the last move must change nothing, or the way back would be one move out of
    // step with the rules. The press after the loop checks the same at the start.
    step(forwardButton);
    while (rules.controller().getLastSoo()) {
        follow(rules, "undo");
        step(backButton);
        ASSERT_EQ(view(), viewOf(rules.controller())) << rules.controller().getSooCount();
    }
    step(backButton);
    EXPECT_EQ(view(), viewAfter(""));
}

TEST_F(Review, ShowsTheClocksAndTheResultOfEachMove) {
    review("f2f3 e7e5 g2g4 d8h4");
    EXPECT_EQ(textAt(app, {60, 247}) + textAt(app, {800, 1797}), "AnnBo");
    EXPECT_EQ(state(), "15:00 15:00 ");
    step(forwardButton, 4);
    EXPECT_EQ(state(), "14:58 14:58 Black Wins - Checkmate");
    // The result belongs to the move shown, so one step back clears the line and gives Black its
    // last second back.
    step(backButton);
    EXPECT_EQ(state(), "14:58 14:59 ");

    // A game saved with -1000 seconds counts up from zero: after three moves White stands at
    // -1002, shown as 00:02, and Black at -1001, shown as 00:01.
    save("no limit", "e2e4 f7f6 d1h5", -1000);
    app.tap("List");
    open("no limit");
    // A newly opened game begins at its start, although the one before it was left at its third
    // move.
    EXPECT_EQ(view(), viewAfter(""));
    EXPECT_EQ(state(), "00:00 00:00 ");
    step(forwardButton, 3);
    EXPECT_EQ(state(), "00:02 00:01 Black’s king is in check");
}

TEST_F(Review, DropsPressesUntilAStepHasEnded) {
    review("e2e4 d7d5 e4d5 d8d5");
    // The first two moves take 500 ms each and the capture e4d5 takes 1000. The presses one
    // millisecond before each end must be lost, so three moves are shown and not more, and the
    // list has not opened.
    for (const Duration length : {500ms, 500ms, 1000ms}) {
        app.tap(forwardButton);
        app.skip(length - 1ms);
        app.tap(forwardButton);
        app.tap("List");
        app.skip(1ms);
    }
    EXPECT_EQ(view(), viewAfter("e2e4 d7d5 e4d5"));
    EXPECT_FALSE(app.shows("Open"));
}

// The bar slides up and brings Exit to where More was: the second press of a double click on More is not for it.
TEST_F(Review, ADoubleClickOnMoreRaisesTheBarAndStays) {
    review("e2e4 e7e5");
    // The place is kept because the label moves away with the bar. The last tap uses it again to
    // hit Exit, which lies there by then.
    const Point more = centreOf(*app.findLabel("More"));
    app.touch(TouchPhase::Began, more);
    app.skip(50ms);
    app.touch(TouchPhase::Ended, more);
    app.skip(150ms);
    app.touch(TouchPhase::Began, more, 2);
    app.skip(50ms);
    app.touch(TouchPhase::Ended, more, 2);
    app.skip(1s);
    ASSERT_TRUE(app.shows("Less")) << testing::PrintToString(app.texts());

    app.tap(more);
    EXPECT_TRUE(app.shows("Offline game")) << "A press of its own still counts";
}

TEST_F(Review, WithNoGameOnlyLeaves) {
    enter();
    EXPECT_THAT(app.host().takeCalls(), Contains("trackerScreenView(Review)"));
    // Nothing is selected in an empty list, so Open and Delete leave it as it is and Cancel can
    // still close it.
    app.tap("Open");
    app.tap("Delete");
    app.tap("Cancel");
    step(forwardButton);
    step(backButton);
    EXPECT_THAT(view(), IsEmpty());
    EXPECT_FALSE(app.shows("Exit"));

    app.tap("More");
    app.skip(100ms);
    // Pressed halfway through the 200 ms that raiseBar() allows for the slide. The resume button
    // and Exit must still be within reach afterwards.
    app.tap("Less");
    app.skip(100ms);
    app.tap(resumeOffline);
    EXPECT_THAT(messagesOn(app), ElementsAre(cannotResume));
    app.tap("OK");
    app.tap("Exit");
    EXPECT_EQ(app.find<CHReview>(), nullptr);
}

TEST_F(Review, KeepsItsGameWhenAnotherCannotBeRead) {
    review("e2e4 e7e5");
    step(forwardButton);
    // The record moves a pawn from e2 (4;1) to e5 (4;4), three squares, which no rule allows. The
    // other file is refused for its version alone.
    ASSERT_TRUE(writePropertyList(fileOf("illegal"), {{"ver", "0.10"}, {"turn 0", "0;0;4;1;4;4;6;0;9;9!"}}));
    ASSERT_TRUE(writePropertyList(fileOf("newer"), {{"ver", "0.11"}}));

    app.tap("List");
    for (const auto& [name, message] : {std::pair{"illegal", "Error - This file can not be read."},
                                        {"newer", "Error - This version of the file can not be read."}}) {
        open(name);
        EXPECT_THAT(messagesOn(app), ElementsAre(message));
        app.tap("OK");
    }
    app.tap("Cancel");
    // One step was made before the failed attempts. This one completes the game, so both the moves
    // and the place in them were kept.
    step(forwardButton);
    EXPECT_EQ(view(), viewAfter("e2e4 e7e5"));
}

// The name above the board begins at 800, and the frame of the board's panel begins near 1040 in every style.
TEST_F(Review, ALongNameAboveTheBoardStaysInsideTheFrame) {
    ASSERT_TRUE(CHCommon::saveChessfile(recordsOf("e2e4"), "long", 900, "Ann", std::string(64, 'W')));
    enter();
    open("long");
    // The label is found by the full name, so its text is not cut. Only the pixels drawn tell
    // whether it stays within the frame.
    const Label* name = app.findLabel(std::string(64, 'W'));
    ASSERT_TRUE(name);
    const std::vector<SDL_Point> ink = InkMeter(app.engine().designSize()).measure(*name);
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(std::ranges::max(ink, {}, &SDL_Point::x).x, 1040);
}

// A file's name may be 251 bytes long, which would fill the popup and push the question out of sight.
TEST_F(Review, TheQuestionBeforeDeletingAGameWithALongNameStaysInSight) {
    const std::string name(251, 'W');
    save(name, "e2e4");
    enter();
    app.tap(name);
    app.tap("Delete");
    const auto* popup = app.find<CHPopup>();
    ASSERT_TRUE(popup);
    const auto labels = app.all<Label>();
    const auto question = std::ranges::find_if(
        labels, [](const Label* label) { return label->text().starts_with("This file will be deleted."); });
    ASSERT_NE(question, labels.end());

    const Size screen = app.engine().designSize();
    const auto inked = InkMeter(screen).rowsInked(**question);
    const Node* panel = popup->children().front().get();
    ASSERT_TRUE(inked);
    // Rows count downwards: the question has to start below the panel's upper edge and end above
    // the button that holds Yes.
    EXPECT_GT(inked->top, rowsOf(*panel, screen).top);
    EXPECT_LT(inked->bottom, rowsOf(*app.findLabel("Yes")->parent(), screen).top);
}

TEST_F(Review, DeletesAfterAskingAndSaysWhenItCannot) {
    save("first", "e2e4");
    save("second", "d2d4");
    enter();
    app.tap("first");
    app.tap("Delete");
    // The name stands between Unicode isolate marks, so letters written from right to left in it
    // cannot reorder the sentence around it.
    EXPECT_THAT(messagesOn(app), ElementsAre("This file will be deleted. - \u2068first\u2069"));
    app.tap("No");
    EXPECT_TRUE(files::exists(fileOf("first")));
    // The name is not tapped again: a No leaves it selected. After the deletion nothing is
    // selected, so the next Delete asks nothing.
    app.tap("Delete");
    app.tap("Yes");
    EXPECT_FALSE(files::exists(fileOf("first")));
    EXPECT_FALSE(app.shows("first"));
    app.tap("Delete");
    EXPECT_THAT(messagesOn(app), IsEmpty());

    // Nobody may unlink a folder, not even the administrator.
    ASSERT_TRUE(files::remove(fileOf("second")) && files::createFolder(fileOf("second")));
    app.tap("second");
    app.tap("Delete");
    app.tap("Yes");
    EXPECT_THAT(messagesOn(app), ElementsAre("Error - This file can not be deleted."));
    // A failed deletion must leave the entry in the list, as the name is still taken on the disk.
    EXPECT_TRUE(app.shows("second"));
}

TEST_F(Review, ResumesFromTheMoveShownAndIsNotChangedByThatGame) {
    review("f2f3 e7e5 g2g4 d8h4", 1800);
    step(forwardButton, 4);
    raiseBar();
    // The fourth move is mate, so there is nothing to play on from. One step back the same button
    // asks its question.
    app.tap(resumeOffline);
    EXPECT_THAT(messagesOn(app), ElementsAre(cannotResume));
    app.tap("OK");
    // The raised bar has carried the arrow 150 up.
    step(backButton + Point{0, 150});

    app.tap(resumeOffline);
    app.tap("Yes");
    EXPECT_THAT(app.host().takeCalls(), Contains("trackerEvent(Resume, Offline)"));
    startGame(app);
    EXPECT_EQ(movesOn(app), "f2f3 e7e5 g2g4");
    EXPECT_EQ(boardOn(app).getInitTimeMS(), 1'800'000);
    // The draw ends the resumed game on g2g4, the move that the review shows too.
    for (const char* button : {"Draw", "Exit"}) {
        pressInMenu(app, button);
        app.tap("Yes");
    }

    EXPECT_EQ(view(), viewAfter("f2f3 e7e5 g2g4"));
    app.tap(resumeOffline);
    // Had the two shared their move records, g2g4 would now carry the draw and the answer would be
    // the refusal from before.
    EXPECT_THAT(messagesOn(app), ElementsAre("Resume Offline game."));
}

TEST_F(Review, AResumedGameShowsTheCountersOfItsPositionFromItsSettingsOn) {
    review("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6", 1800);
    // Stops one move short of the end, so the counters must be those of the move shown and not of
    // the whole file.
    step(forwardButton, 5);
    raiseBar();
    app.tap(resumeOffline);
    app.tap("Yes");
    ASSERT_TRUE(app.shows("Game settings"));
    EXPECT_THAT(app.all<CHPiece>(), IsEmpty()) << "The sides are not settled yet";
    // The knight's second arrival on f3 brings back the position of its first, after its third move.
    EXPECT_TRUE(app.shows("2/3") && app.shows("3/50")) << testing::PrintToString(app.texts());

    startGame(app, {.white = false});
    EXPECT_EQ(movesOn(app), "g1f3 g8f6 f3g1 f6g8 g1f3");
    EXPECT_TRUE(app.shows("2/3") && app.shows("3/50")) << testing::PrintToString(app.texts());
    expectPiecesInPlace(app);
}

TEST_F(Review, ShowsADownloadedGameUpToItsFirstIllegalMove) {
    auto moves = recordsOf("e2e4 e7e5");
    // Black castles from e8 to g8 as its first move, with its bishop and knight still in the way.
    // The legal e7e5 comes after it.
    moves.insert(moves.begin() + 1, CHSoo::parce("5;1;4;7;6;7;0;0;9;9!"));
    stage().pushScene(CHReview::createSceneWithSoo(moves, "Ann", "Bo", 43'200));
    app.settle();
    EXPECT_THAT(app.texts(), Not(Contains("Open")));
    // 43'200 seconds are 720 minutes, and the clock does not turn them into hours.
    EXPECT_EQ(state(), "720:00 720:00 ");
    step(forwardButton, 3);
    // Two of the three presses find no move: the game ends before the illegal one, and e7e5 behind
    // it is dropped as well.
    EXPECT_EQ(view(), viewAfter("e2e4"));
}

} // namespace
} // namespace test
