/*
 * Saves, lists, loads and deletes game files through CHCommon, and checks which damaged or
 * misnamed ones are refused. Good files come from saveChessfile(), bad ones are written directly
 * as property lists, and both are read back with loadChessfile(). A load reports its status in the
 * returned info and fills the moves and the seconds passed to it, so the fixture keeps those two
 * between calls. The last test puts a result on a move and expects the load to compare it with the
 * position on the board.
 */
#include "engine/io/Files.h"
#include "game/app/bridge/CHCommon.h"
#include "game/play/saved/ChessPlayInfo.h"
#include "tests/game/board/Games.h"
#include "tests/support/App.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The third to sixth numbers are the start and the target, counted from zero: 4;1 is e2 and 4;3 is
// e4. The second is the side, 0 for White, and the last two are White's and Black's seconds.
constexpr const char* e2e4 = "0;0;4;1;4;3;6;0;897;900!";
constexpr const char* e7e5 = "0;1;4;6;4;4;6;0;897;890!";

class SavedGames : public testing::Test {
protected:
    void write(const std::string& name, const PropertyList& values) const {
        // Runs before every file, so creating a folder that is already there has to count as
        // success.
        ASSERT_TRUE(files::createFolder(folder) && writePropertyList(folder / name, values));
    }
    ChessPlayInfo load(std::string_view name) { return CHCommon::loadChessfile(moves, name, seconds); }
    static std::vector<std::string> names() {
        std::vector<std::string> found;
        CHCommon::searchChessFile(found);
        return found;
    }

    App app;
    const files::Path folder = app.profile() / "fendral";
    Array<CHSoo> moves;
    // No load gives this value, so a test can tell that a failed one left it alone.
    int seconds = -1;
};

TEST_F(SavedGames, ArePropertyListsOfStrings) {
    ASSERT_TRUE(CHCommon::saveChessfile({CHSoo::parce(e2e4)}, "한 판", -1000, "<Ann>", "Bo & Co"));
    // Every value is a string, the time included, and names keep signs such as < and & that have a
    // meaning in the file's markup.
    EXPECT_THAT(readPropertyList(folder / "한 판.qsv").value_or(PropertyList{}),
                ElementsAre(Pair("blackName", "Bo & Co"),
                            Pair("savedTime", testing::MatchesRegex("[0-9]{4}(-[0-9]{2}){2} [0-9]{2}(:[0-9]{2}){2}")),
                            Pair("time", "-1000"), Pair("turn 0", e2e4), Pair("ver", "0.10"),
                            Pair("whiteName", "<Ann>")));
}

TEST_F(SavedGames, AreReplacedListedLoadedAndDeleted) {
    EXPECT_THAT(names(), IsEmpty());
    const auto game = recordsOf(everyKindOfMove);
    ASSERT_TRUE(CHCommon::saveChessfile({}, "a.b", 900, "Old", "Old"));
    // The second save under one name replaces the whole file, so neither the old names nor the 900
    // seconds may come back.
    ASSERT_TRUE(CHCommon::saveChessfile(game, "a.b", 1800, "Ann", "Bo"));
    write("notes.txt", {});
    write("a", {});
    ASSERT_TRUE(files::createFolder(folder / "folder.qsv"));
    // Only files that end in .qsv are listed, without that ending: "a.b" keeps its own dot, and a
    // folder does not count even with the right ending.
    EXPECT_THAT(names(), ElementsAre("a.b"));

    EXPECT_EQ(load("a.b").blackName, "Bo");
    EXPECT_EQ(seconds, 1800);
    EXPECT_EQ(textsOf(moves), textsOf(game));

    EXPECT_TRUE(CHCommon::deleteChessfile("a.b"));
    EXPECT_FALSE(CHCommon::isExistChessFile("a.b"));
    EXPECT_THAT(names(), IsEmpty());
}

TEST_F(SavedGames, StayInTheirFolder) {
    // Lies one level above the folder, just where the first name below would lead.
    write("../outside.qsv", {{"ver", "0.10"}});
    using namespace std::string_literals;
    // The s suffix keeps the length of a literal, so "a\0b" really holds three characters. A plain
    // literal would end at the zero and test the valid name "a".
    for (const std::string& name :
         {"../outside"s, (app.profile() / "outside").string(), ""s, "a\nb"s, "a\0b"s, "a*"s}) {
        EXPECT_FALSE(CHCommon::isExistChessFile(name)) << name;
        EXPECT_EQ(load(name).status, LoadStatus::Unreadable) << name;
        EXPECT_FALSE(CHCommon::saveChessfile({}, name, 900, "", "")) << name;
        EXPECT_FALSE(CHCommon::deleteChessfile(name)) << name;
    }
    EXPECT_TRUE(files::exists(app.profile() / "outside.qsv"));
    EXPECT_THAT(files::list(folder), IsEmpty());
}

TEST_F(SavedGames, AreReadUpToAGapOrAnUnchosenPromotion) {
    // There is no "turn 2", so reading stops after two moves and never meets the junk in "turn 3".
    write("gap.qsv", {{"ver", "0.10"}, {"turn 0", e2e4}, {"turn 1", e7e5}, {"turn 3", "junk"}});
    EXPECT_EQ(load("gap").status, LoadStatus::Read);
    // Takes the moves out and leaves the array empty for the next load.
    EXPECT_THAT(textsOf(std::exchange(moves, {})), ElementsAre(e2e4, e7e5));
    // The file names no time, and 100 seconds are what a load then gives.
    EXPECT_EQ(seconds, 100);

    auto game = recordsOf(beforePromotion);
    // A white pawn goes from b7 (1;6) to a8 (0;7) with no piece chosen. The load still succeeds
    // but leaves this ninth move out.
    game.push_back(CHSoo::parce("0;0;1;6;0;7;6;0;0;0!"));
    ASSERT_TRUE(CHCommon::saveChessfile(game, "pawn", 900, "", ""));
    EXPECT_EQ(load("pawn").status, LoadStatus::Read);
    EXPECT_EQ(moves.size(), 8U);

    // The pawn moved after the move before it, so that move cannot have ended the game.
    game[7]->setChessResult(chessResult::BlackWinsOnTime);
    ASSERT_TRUE(CHCommon::saveChessfile(game, "pawn", 900, "", ""));
    EXPECT_EQ(load("pawn").status, LoadStatus::Unreadable);
}

TEST_F(SavedGames, AreNeverPartlyRead) {
    // In order: no version; 0.1, which is not 0.10 although the numbers are equal; a record cut
    // short; e2e4 played twice; a pawn from e2 to e8; and a time beyond the range of a 32-bit int.
    // Each needs the whole file refused, even where the first move is good.
    const std::pair<PropertyList, LoadStatus> cases[] = {
        {{{"time", "900"}, {"turn 0", e2e4}}, LoadStatus::Unreadable},
        {{{"ver", "0.1"}, {"whiteName", "Ann"}, {"turn 0", e2e4}}, LoadStatus::OtherVersion},
        {{{"ver", "0.10"}, {"whiteName", "Ann"}, {"turn 0", e2e4}, {"turn 1", "0;1;4!"}}, LoadStatus::Unreadable},
        {{{"ver", "0.10"}, {"turn 0", e2e4}, {"turn 1", e2e4}}, LoadStatus::Unreadable},
        {{{"ver", "0.10"}, {"turn 0", "0;0;4;1;4;7;6;0;9;9!"}}, LoadStatus::Unreadable},
        {{{"ver", "0.10"}, {"time", "99999999999"}}, LoadStatus::Unreadable},
    };
    for (const auto& [values, status] : cases) {
        write("game.qsv", values);
        const ChessPlayInfo info = load("game");
        EXPECT_EQ(info.status, status) << testing::PrintToString(values);
        // Even a name that was there to be read must not come back from a file that is refused.
        EXPECT_EQ(info.whiteName, "");
    }
    // Written as raw text because the list is never closed, which writePropertyList() would not
    // produce.
    ASSERT_TRUE(files::replace(folder / "cut.qsv", "<plist><dict><key>ver</key><string>0.10</string>"));
    EXPECT_EQ(load("cut").status, LoadStatus::Unreadable);
    EXPECT_EQ(load("missing").status, LoadStatus::Unreadable);
    EXPECT_THAT(moves, IsEmpty());
    // After all these failures the moves and the seconds are as the fixture set them, so a
    // caller's own game outlives a bad file.
    EXPECT_EQ(seconds, -1);
}

/// The words repeated, with a space between.
std::string times(int count, std::string_view words) {
    std::string repeated;
    // The space goes before every round but the first, so the result can be joined with " g1f3"
    // without a double space.
    for (int time = 0; time < count; ++time) repeated.append(time == 0 ? "" : " ").append(words);
    return repeated;
}

/// A record may say only what its move brought about, and its end only what the game allowed there.
TEST_F(SavedGames, AreDamagedWhenAResultDisagreesWithTheBoard) {
    struct Case {
        std::string words;
        chessResult result;
        LoadStatus status;
        std::size_t movesAfter = 0; ///< Those after the move that carries the result.
    };
    const std::string foolsMate = "f2f3 e7e5 g2g4 d8h4";
    // Nineteen moves, the last by White. The queen on e6 leaves Black without a legal move but
    // gives no check.
    const std::string stalemate = "e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 "
                                  "b8c8 f7g6 c8e6";
    // The knights go out and back; the game does not count the starting position as an occurrence.
    const std::string knights = "g1f3 g8f6 f3g1 f6g8";
    // Nine moves. The position after g1f3 stands after the first, fifth and ninth, which makes
    // three, while the starting position has come back only twice after eight.
    const std::string thirdTime = times(2, knights) + " g1f3";
    // For the fifty moves, 24 rounds and two more are 98 single moves, or 49 for each side, which
    // is too few. The 99th is White's fiftieth and is enough for White's claim, and 25 rounds make
    // 100. The pawn move e2e4 starts the count again, so no claim can stand on it.
    const Case cases[] = {
        {foolsMate, chessResult::BlackMates, LoadStatus::Read},
        {foolsMate, chessResult::None, LoadStatus::Unreadable},
        {foolsMate, chessResult::WhiteMates, LoadStatus::Unreadable},
        {foolsMate, chessResult::WhiteInCheck, LoadStatus::Unreadable},
        {"e2e4 f7f6 d1h5", chessResult::None, LoadStatus::Unreadable},
        {"e2e4 e7e5", chessResult::BlackInCheck, LoadStatus::Unreadable},
        {"e2e4 e7e5", chessResult::Stalemate, LoadStatus::Unreadable},
        {stalemate, chessResult::Stalemate, LoadStatus::Read},
        // A mate or a stalemate ends the game by itself.
        {foolsMate, chessResult::AgreedDraw, LoadStatus::Unreadable},
        {foolsMate, chessResult::BlackWinsOnTime, LoadStatus::Unreadable},
        {stalemate, chessResult::ThreefoldDraw, LoadStatus::Unreadable},
        // A fall and an agreement can follow any move that leaves the game open, but nothing can follow them.
        {"e2e4 e7e5", chessResult::AgreedDraw, LoadStatus::Read},
        {"e2e4 e7e5", chessResult::WhiteWinsOnTime, LoadStatus::Read},
        {"e2e4 f7f6 d1h5", chessResult::BlackWinsOnTime, LoadStatus::Read},
        {"e2e4 e7e5", chessResult::WhiteWinsOnTime, LoadStatus::Unreadable, 1},
        {"e2e4 e7e5 d2d4", chessResult::AgreedDraw, LoadStatus::Unreadable, 2},
        // A claim stands only where the game would have offered it to the side that has just moved.
        {"e2e4", chessResult::ThreefoldDraw, LoadStatus::Unreadable},
        {times(2, knights), chessResult::ThreefoldDraw, LoadStatus::Unreadable},
        {thirdTime, chessResult::ThreefoldDraw, LoadStatus::Read},
        {thirdTime + " g8f6", chessResult::ThreefoldDraw, LoadStatus::Unreadable, 1},
        {"e2e4", chessResult::FiftyMoveDraw, LoadStatus::Unreadable},
        {times(24, knights) + " g1f3 g8f6", chessResult::FiftyMoveDraw, LoadStatus::Unreadable},
        {times(24, knights) + " g1f3 g8f6 f3g1", chessResult::FiftyMoveDraw, LoadStatus::Read},
        {times(25, knights), chessResult::FiftyMoveDraw, LoadStatus::Read},
        {times(25, knights) + " e2e4", chessResult::FiftyMoveDraw, LoadStatus::Unreadable},
    };
    for (const auto& [words, result, status, movesAfter] : cases) {
        SCOPED_TRACE(words + " with result " + std::to_string(static_cast<int>(result)) + " on the last move but " +
                     std::to_string(movesAfter));
        auto game = recordsOf(words);
        // Counts back from the end: of three moves with two after it, the result goes on index 0.
        // It overwrites what recordsOf() had stored, so a mate can be made to say None.
        game[game.size() - 1 - movesAfter]->setChessResult(result);
        // Saving does not compare the result with the board, so this succeeds for the bad cases
        // too. The load has to find them.
        ASSERT_TRUE(CHCommon::saveChessfile(game, "game", 900, "Ann", "Bob"));
        // A case that was read leaves its moves behind, and the next load has to start without
        // them.
        moves.clear();
        EXPECT_EQ(load("game").status, status);
    }
}

} // namespace
} // namespace test
