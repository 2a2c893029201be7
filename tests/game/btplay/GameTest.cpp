// One device, with the test as its peer.

#include <gmock/gmock.h>

#include "game/Util/ZemUtil.h"
#include "game/btplay/CHBluetoothCommand.h"
#include "game/btplay/CHGamePlayBluetooth.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "tests/game/btplay/Phone.h"
#include "tests/game/play/Screen.h"
#include "tests/support/Play.h"

namespace test {
namespace {

using namespace quarro;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// After the name come piece, colour, from-file, from-rank, to-file and to-rank, counted from 0:
// 0|0|4|1|4|3 is a white pawn from e2 to e4. A $ ends the message.
constexpr const char* whiteE4 = "soo|0|0|4|1|4|3|6|0$";
constexpr const char* blackE5 = "soo|0|1|4|6|4|4|6|0$";
// The same move as a saved record, with white's and black's clocks in seconds before the closing
// mark.
constexpr const char* savedE4 = "0;0;4;1;4;3;6;0;1790;1800!";

/// The records of a game of 15 minutes in which each move took no time.
Array<CHSoo> recordsOf(std::string_view moves) {
    const auto game = CHController::createStarted();
    game->setWhiteTimeMS(900'000);
    game->setBlackTimeMS(900'000);
    for (const std::string& move : ZemUtil::divideToken(moves, " ")) {
        EXPECT_TRUE(game->playTurn({square(move), square(move.substr(2))})) << move;
    }
    return game->getChessSoo();
}

std::string repeated(std::string_view moves, int times) {
    // No separator is added, so moves meant for recordsOf must end in a space. Zero times gives an
    // empty string.
    std::string all;
    while (times-- > 0) all += moves;
    return all;
}

// Runs the game screen as host or guest; the test speaks for the peer through phone.receive and
// reads the answers from takeSent. Calling open again puts a new game on the stage.
class BluetoothGame : public testing::Test {
protected:
    // The order matters: the values go into phone.role as integers, where openHost sets 1 and
    // openGuest 2.
    enum Role { NoRole, Host, Guest };

    void open(Role role, const Array<CHSoo>& moves = {}) {
        // getBTState answers from this, so it has to be set before the scene is made.
        phone.role = role;
        phone.engine().stage().pushScene(CHGamePlayBluetooth::createSceneWithSoo(moves));
        ZemBluetoothManager::sharedBluetoothManager().getClientArray() = {{"Hal", "h", "1.2", kTagType::Host},
                                                                          {"Gus", "g", "1.0", kTagType::Guest}};
        phone.settle();
    }

    // Time index 0 gives each side 900 seconds, 1 gives 1800 and 3 sets no limit. The setup
    // messages are thrown away, so a test sees just what follows the start.
    void startAsWhite(int timeIndex = 0) {
        open(Host);
        startGame(phone, {.timeIndex = timeIndex});
        phone.takeSent();
    }

    void startAsBlack() {
        open(Guest);
        // The fields are whether the host plays white, the time index and whether the guide is
        // off. A white host leaves black to this guest.
        phone.receive("sc|1|0|0$");
    }

    /// A whole turn of the peer's, after which both clocks show 15 minutes.
    void peerPlays(const std::string& move) {
        // et holds white's seconds, black's seconds and a claim: 0 for none, 1 for threefold, 2
        // for fifty moves. An empty move just ends a turn whose move came earlier.
        phone.receive(move + "et|900|900|0|$");
        finishMove(phone);
    }

    void request(std::string_view what) {
        pressInMenu(phone, what);
        phone.tap("Yes");
    }

    std::pair<std::int64_t, std::int64_t> clocks() {
        return {boardOn(phone).getWhiteTimeMS(), boardOn(phone).getBlackTimeMS()};
    }

    Phone phone;
};

TEST_F(BluetoothGame, TheHostSendsItsChoicesAndStarts) {
    open(Host);
    phone.receive("sc|1|0|0$cc|1$tch|3$sli|" + std::string(savedE4) + "|$");
    EXPECT_EQ(boardOn(phone).getGameStatus(), gameStatus::NotStarted) << "None of these is a guest's to send";

    startGame(phone, {.white = false, .timeIndex = 2, .noGuide = true});
    EXPECT_THAT(phone.takeSent(), ElementsAre("cc|0$", "tch|2$", "ngc|1$", "sc|0|2|1$"));
    EXPECT_THAT(phone.host().takeCalls(),
                IsSupersetOf({"trackerScreenView(Bluetooth Game)", "trackerEvent(TimeLimit, 60_min)"}));
    EXPECT_EQ(boardOn(phone).getMyChessColor(), PieceColor::Black);
    EXPECT_EQ(movesOn(phone), "");
    // y grows upwards, so the device's own player stands below its peer, here even as black.
    EXPECT_LT(phone.findLabel("Hal")->position().y, phone.findLabel("Gus")->position().y);
}

TEST_F(BluetoothGame, TheGuestMirrorsTheChoicesAndStartsOnce) {
    open(Guest);
    phone.receive("tch|2|9$ngc|1$");
    std::vector<bool> switches;
    for (const ToggleItem* toggle : phone.all<ToggleItem>()) switches.push_back(toggle->isOn());
    EXPECT_THAT(switches, ElementsAre(false, false, true, false, true));

    // "yes" does not read as 1, so the host is black and this guest white. The time index 1
    // replaces the 2 from tch, hence clocks that start at 1800.
    phone.receive("sc|yes|1|0$");
    play(phone, "e2e4");
    // A second start and an empty list come too late: neither may clear the board or set up
    // another 32 pieces.
    phone.receive("sc|1|0|0$sli|$");
    EXPECT_EQ(movesOn(phone), "e2e4");
    EXPECT_EQ(phone.all<CHPiece>().size(), 32);
    EXPECT_THAT(phone.takeSent(), ElementsAre(whiteE4, "et|1799|1800|0|$"));
    EXPECT_LT(phone.findLabel("Gus")->position().y, phone.findLabel("Hal")->position().y);
}

TEST_F(BluetoothGame, AResumingHostSendsItsMovesOnEntryAndAgainAtTheStart) {
    open(Host, {CHSoo::parce(savedE4)});
    startGame(phone);
    const std::string list = "sli|" + std::string(savedE4) + "|$";
    // The list goes out on entry and again just before sc, so that the guest has the position when
    // it is told to start.
    EXPECT_THAT(phone.takeSent(), ElementsAre(list, "tch|1$", list, "sc|1|1|0$"));
    // The clocks resume from the record, which leaves white 1790 seconds, not the 1800 of time
    // index 1.
    EXPECT_EQ(clocks(), std::pair(1'790'000L, 1'800'000L));
}

TEST_F(BluetoothGame, TheGuestPlaysOnlyTheHostsMoves) {
    const std::vector<std::pair<std::string, std::string>> listsAndMoves{
        {"", ""},
        {"sli|" + std::string(savedE4) + "|$", "e2e4"},
        {"sli|" + std::string(savedE4) + "|0;1;4!|$", ""},
    };
    for (const auto& [list, moves] : listsAndMoves) {
        // The guest brings a record of its own, d2d4, which must not reach the board. Without a
        // list the game starts empty, and one torn record, 0;1;4!, voids the good one beside it.
        open(Guest, {CHSoo::parce("0;0;3;1;3;3;6;0;900;900!")});
        phone.receive(list + "sc|1|1|0$");
        EXPECT_EQ(movesOn(phone), moves) << list;
    }
}

TEST_F(BluetoothGame, BothSidesShowTheCountersOfTheResumedPositionUnderTheSettings) {
    // How often the position has stood, and a side's moves since its last pawn move or capture.
    const auto counters = [this] { return textAt(phone, {150, 120}) + " " + textAt(phone, {350, 120}); };
    // The position after the knight's third move stands for the second time.
    const Array<CHSoo> repetition = recordsOf("g1f3 g8f6 f3g1 f6g8 g1f3");
    open(Host, repetition);
    EXPECT_EQ(counters(), "2/3 3/50");
    startGame(phone, {.white = false});
    EXPECT_EQ(counters(), "2/3 3/50") << "for the player of black too";

    open(Guest);
    EXPECT_EQ(counters(), "0/3 0/50");
    phone.receive(CHBluetoothCommand::makeSooListMessage(repetition));
    EXPECT_EQ(counters(), "2/3 3/50");
    EXPECT_THAT(phone.all<CHPiece>(), IsEmpty()) << "The guest does not know its side yet";

    // A new list replaces the position, and both sides' counts, as the host has them: white's knight has moved once,
    // and black's then moves once.
    const std::string knight = CHBluetoothCommand::makeSooListMessage(recordsOf("b1c3"));
    phone.receive(knight);
    EXPECT_EQ(counters(), "1/3 1/50") << "white's count";
    phone.receive(knight + "sc|1|0|0$");
    EXPECT_EQ(movesOn(phone), "b1c3");
    EXPECT_EQ(phone.all<CHPiece>().size(), 32);
    EXPECT_EQ(counters(), "1/3 1/50") << "white's count";
    play(phone, "b8c6");
    EXPECT_EQ(counters(), "1/3 1/50") << "black's count";
}

TEST_F(BluetoothGame, APeersClaimEndsTheGameOnlyWhereTheRulesAllowIt) {
    startAsWhite();
    play(phone, "e2e4");
    // e7e5 is followed by two claims that the position does not support, threefold and then fifty
    // moves.
    phone.receive(std::string(blackE5) + "et|900|900|1|$et|900|900|2|$");
    finishMove(phone);
    EXPECT_THAT(messagesOn(phone), IsEmpty());
    EXPECT_FALSE(boardOn(phone).isMyTurn()) << "A false claim is no end of the turn";
    phone.receive("et|900|900|0|$");
    EXPECT_TRUE(boardOn(phone).isMyTurn());

    // White's knights have moved 49 times since the first move, black's 48 times since its pawn moved.
    open(Host, recordsOf("g1f3 e7e6 " + repeated("b1c3 b8c6 c3b1 c6b8 ", 24)));
    startGame(phone);
    // Both draws are open to white here; declining threefold brings up the other. A failed ASSERT
    // leaves just this lambda, not the test.
    const auto declineOurClaims = [this] {
        ASSERT_THAT(messagesOn(phone), ElementsAre(testing::StartsWith("You can claim a draw by threefold")));
        phone.tap("No");
        ASSERT_THAT(messagesOn(phone), ElementsAre(testing::StartsWith("You can claim a draw by fifty-move")));
        phone.tap("No");
    };
    // This is white's 50th such move, so white may claim while black, at 48, may not.
    play(phone, "b1c3");
    declineOurClaims();
    phone.receive("soo|2|1|1|7|2|5|6|0$et|900|900|2|$");
    finishMove(phone);
    EXPECT_THAT(messagesOn(phone), IsEmpty()) << "Black's 49th move";
    phone.receive("et|900|900|0|$");
    play(phone, "c3b1");
    declineOurClaims();
    // c6b8 is black's 50th move. A claim is judged by the claimant's own count, which is why the
    // same claim failed at 49.
    phone.receive("soo|2|1|2|5|1|7|6|0$et|900|900|2|$");
    finishMove(phone);
    EXPECT_THAT(messagesOn(phone), ElementsAre("Draw - Fifty-move rule"));
    EXPECT_EQ(resultOn(phone), chessResult::FiftyMoveDraw);
}

TEST_F(BluetoothGame, APlayerWithoutALinkCanLeave) {
    const auto leave = [this] {
        pressInMenu(phone, "Exit");
        phone.tap("Yes");
        EXPECT_FALSE(phone.find<CHGamePlay>());
    };
    open(NoRole);
    leave();
    for (const Role role : {Host, Guest}) {
        open(role);
        phone.callNative("disconnected", {"Peer", "peer"});
        // A start that arrives after the break must not hide the notice of it.
        phone.receive("sc|1|0|0$");
        EXPECT_TRUE(phone.shows("Disconnected bluetooth"));
        phone.tap("OK");
        leave();
    }
    phone.receive("rqu|$");
    EXPECT_THAT(phone.takeSent(), IsEmpty());
}

// Three kinds have a form of their own: en passant (e5d6) has 1 as its seventh field, a promotion
// adds pm with square and piece (1|7|2 is a knight on b8), and castling sends cst with the king's
// squares.
TEST_F(BluetoothGame, EveryKindOfMoveIsSentInItsForm) {
    startAsWhite();
    // Each turn holds our move, the peer's reply and the messages expected before the closing et.
    // The replies walk black's a-pawn down to a1, where it becomes a rook.
    const std::vector<std::tuple<std::string, std::string, Texts>> turns{
        {"e2e4", "soo|0|1|0|6|0|5|6|0$", {whiteE4}},
        {"e4e5", "soo|0|1|3|6|3|4|6|0$", {"soo|0|0|4|3|4|4|6|0$"}},
        {"e5d6", "soo|0|1|0|5|0|4|6|0$", {"soo|0|0|4|4|3|5|1|0$"}},
        {"d6c7", "soo|0|1|0|4|0|3|6|0$", {"soo|0|0|3|5|2|6|6|0$"}},
        {"c7b8n", "soo|0|1|0|3|0|2|6|0$", {"soo|0|0|2|6|1|7|6|0$", "pm|1|7|2$"}},
        {"g1f3", "soo|0|1|0|2|1|1|6|0$", {"soo|2|0|6|0|5|2|6|0$"}},
        {"f1e2", "soo|0|1|1|1|0|0|6|0$pm|0|0|1$", {"soo|3|0|5|0|4|1|6|0$"}},
        {"e1g1", "", {"cst|4|0|6|0|$"}},
    };
    // Bound by value, because messages is extended below while turns is const.
    for (auto [move, reply, messages] : turns) {
        play(phone, move);
        messages.emplace_back(move == "e1g1" ? "et|898|900|0|$" : "et|899|900|0|$"); // Castling takes longer.
        EXPECT_EQ(phone.takeSent(), messages);
        peerPlays(reply);
    }
    EXPECT_THAT(movesOn(phone), testing::EndsWith("b2a1r e1g1"));
}

TEST_F(BluetoothGame, BadMessagesAreSkippedAndTheRestApplied) {
    startAsBlack();
    // None of these may move a piece: case counts in SOO, and the others are unknown, cut short,
    // out of range or without a pawn to promote.
    phone.receive("$$|$xyz|1$SOO|0|0|3|1|3|3|6|0$soo|0|0|3|1$soo|9|9|99999999999|-1|3|3|77|0$cst|4|0$pm|4|1|4$tmo|0$");
    phone.receive("10|1002| ");
    // The first et comes before white has moved and the second is too short. In the last, 890s is
    // read as 890 and the surplus fields are ignored.
    phone.receive(std::string("et|1|1|0|$") + whiteE4 + "et|885$et|885|890s|x|more|$");
    EXPECT_EQ(movesOn(phone), "e2e4");
    EXPECT_EQ(clocks(), std::pair(885'000L, 890'000L));
}

TEST_F(BluetoothGame, AClaimGoesOutWithTheEndOfTheTurn) {
    startAsWhite();
    // Each round brings the knights home again, so the position after g1f3 stands once per round
    // and for the third time after the loop.
    for (int round = 0; round < 2; ++round) {
        play(phone, "g1f3");
        peerPlays("soo|2|1|6|7|5|5|6|0$");
        play(phone, "f3g1");
        peerPlays("soo|2|1|5|5|6|7|6|0$");
    }
    play(phone, "g1f3");
    EXPECT_TRUE(phone.shows("You can claim a draw by threefold repetition rule."));
    phone.tap("Yes");
    EXPECT_EQ(phone.takeSent().back(), "et|899|900|1|$");
    EXPECT_TRUE(phone.shows("Draw - Threefold repetition"));
}

TEST_F(BluetoothGame, RequestsAnswersAndWithdrawalsKeepTheirForms) {
    startAsWhite();
    play(phone, "e2e4");
    phone.takeSent();
    for (const auto& [what, refusal] : {std::pair{"Undo", "rsu|0$"}, {"Draw", "rsd|0$"}}) {
        request(what);
        phone.tap("Cancel");
        // The refusal arrives after we have cancelled, as when two messages cross, and must do
        // nothing.
        phone.receive(refusal);
    }
    EXPECT_THAT(phone.takeSent(), ElementsAre("rqu|$", "cau|$", "rqd|$", "cad|$"));

    // Each request is withdrawn in the same text, so no question may stay open, yet each still
    // gets its refusal.
    phone.receive("rqu|$cau|$rqd|$cad|$");
    EXPECT_FALSE(phone.shows("Yes"));
    phone.receive(std::string(blackE5) + "rqu|$");
    EXPECT_THAT(phone.takeSent(), ElementsAre("rsu|0$", "rsd|0$", "rsu|0$")) << "The last came in mid-turn";

    peerPlays("");
    request("Undo");
    // The answer 2 takes back both e7e5 and e2e4, so white is to move from an empty record.
    phone.receive("rsu|2$");
    EXPECT_EQ(movesOn(phone), "");
}

TEST_F(BluetoothGame, AnAbsenceIsChargedOnceToWhoeverWasToMove) {
    const auto leaveFor = [this](
                              Duration time, const std::function<void()>& meanwhile = [] {}) {
        phone.enterBackground();
        phone.skip(time);
        // Runs after the time has passed but before the return, so its messages reach the game in
        // the background.
        meanwhile();
        phone.enterForeground();
        phone.skip(0s);
    };
    open(Guest);
    // No clock runs before the start, so these 40 seconds are free. The next 40 are charged to
    // white: 900 - 40 = 860.
    leaveFor(40s);
    phone.receive("sc|1|0|0$");
    leaveFor(40s);
    EXPECT_EQ(clocks(), std::pair(860'000L, 900'000L));

    leaveFor(10s, [this] {
        // White's reported 850 stands, and black pays for the 20 seconds after the move came in:
        // 900 - 20 = 880.
        phone.receive(std::string(whiteE4) + "et|850|900|0|$");
        phone.skip(20s);
    });
    EXPECT_EQ(clocks(), std::pair(850'000L, 880'000L));

    finishMove(phone);
    phone.receive("rqu|$");
    phone.tap("Yes");
    leaveFor(5s);
    EXPECT_EQ(clocks(), std::pair(845'000L, 879'500L)) << "after an undo";

    request("Draw");
    leaveFor(5s, [this] {
        // The accepted draw ends the game after 5 seconds, 845 - 5 = 840, and the 60 that follow
        // cost nobody anything.
        phone.receive("rsd|1$");
        phone.skip(60s);
    });
    EXPECT_EQ(clocks(), std::pair(840'000L, 879'500L)) << "up to the end of the game";
}

TEST_F(BluetoothGame, ClocksWithoutALimitCountUpAndTravelAsTheyAre) {
    startAsWhite(3);
    phone.skip(75s);
    EXPECT_THAT(phone.texts(), IsSupersetOf({"01:15", "00:00"}));
    play(phone, "e2e4");
    // Without a limit a clock runs down from -1000: 75 seconds used travel as -1075, and the
    // peer's -1010 shows as 00:10.
    EXPECT_THAT(phone.takeSent(), Contains("et|-1075|-1000|0|$"));
    phone.receive(std::string(blackE5) + "et|-1075|-1010|0|$");
    EXPECT_THAT(phone.texts(), IsSupersetOf({"01:15", "00:10"}));
}

TEST_F(BluetoothGame, EachDeviceDeclaresOnlyItsOwnFall) {
    startAsBlack();
    // White's 900 seconds are used up, yet this device stays silent: the fall is white's to
    // declare. The 845 that arrives next replaces the guess made here.
    phone.skip(1000s);
    EXPECT_FALSE(boardOn(phone).isFinished());
    phone.receive(std::string(whiteE4) + "et|845|900|0|$");
    phone.skip(900s);
    EXPECT_THAT(phone.takeSent(), ElementsAre("tmo|845.000000|0.000000|$"));
    EXPECT_TRUE(phone.shows("White Wins - Timeout"));
}

TEST_F(BluetoothGame, ThePeersFallOverridesItsMateAndADrawItNeverHeardOf) {
    startAsWhite();
    play(phone, "f2f3");
    peerPlays(blackE5);
    play(phone, "g2g4");
    phone.receive("soo|4|1|3|7|7|3|6|5$");
    finishMove(phone);
    EXPECT_TRUE(phone.shows("Black Wins - Checkmate"));
    // The second clock, black's, reads 0, so black lost on time and the mate it sent no longer
    // counts.
    phone.receive("tmo|0.500000|0.000000|$");
    EXPECT_EQ(resultOn(phone), chessResult::WhiteWinsOnTime);
    EXPECT_FALSE(phone.shows("Black Wins - Checkmate"));

    startAsWhite();
    play(phone, "e2e4");
    phone.receive("rqd|$");
    // Our Yes makes it a draw here, but the peer's clock ran out before the answer counted there,
    // and its report wins.
    phone.tap("Yes");
    phone.receive("tmo|899.000000|0.000000|$");
    EXPECT_EQ(resultOn(phone), chessResult::WhiteWinsOnTime);
    EXPECT_TRUE(phone.shows("White Wins - Timeout"));
}

} // namespace
} // namespace test
