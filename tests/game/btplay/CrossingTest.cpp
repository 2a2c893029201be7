// Two players do whatever their screens allow, at random, while their messages are slow to arrive.

#include <random>
#include <set>

#include <gmock/gmock.h>

#include "game/Util/ZemUtil.h"
#include "game/btplay/CHGamePlayBluetooth.h"
#include "tests/game/btplay/Phone.h"
#include "tests/support/Play.h"

namespace test {
namespace {

using namespace quarro;

/// A position to resume from, and the moves that lead from it to something worth crossing.
struct Theme {
    std::string_view opening;
    std::string_view favourites;
};

// The favourites lead to a mate on f7, to a position that occurs for the third time, to a
// promotion by either side, and to en passant with castling on both sides.
constexpr std::array<Theme, 4> themes{{
    {"e2e4 e7e5", "f1c4 b8c6 d1h5 g8f6 h5f7"},
    {"g1f3 g8f6 f3g1 f6g8 g1f3 g8f6", "f3g1 f6g8 g1f3 g8f6"},
    {"a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2", "b7a8 g2h1"},
    {"e2e4 e7e6 e4e5 g8f6 g1f3 f8e7 f1e2", "d7d5 e5d6 e8g8 e1g1"},
}};

// Sets no kind, which is enough for the openings, as they hold no castling, en passant or
// promotion.
ChessMove moveOf(std::string_view text) {
    return {square(text.substr(0, 2)), square(text.substr(2, 2))};
}

// Plays one game between two phones. Each sends into its own outbox, and messages leave it one by
// one in order, while the two directions advance independently, so that requests, moves and
// answers can cross.
class RandomGame {
public:
    // The seed chooses both the theme and all random numbers, so a failing game can be repeated
    // from its seed alone.
    explicit RandomGame(unsigned seed) : random_(seed), theme_(themes[seed % themes.size()]) {
        const auto resumed = CHController::createStarted();
        // Between 2 and 13 seconds a side, short enough for many games to end on time.
        resumed->setWhiteTimeMS(2000 + 1000 * below(12));
        resumed->setBlackTimeMS(2000 + 1000 * below(12));
        for (const auto& move : ZemUtil::divideToken(theme_.opening, " ")) EXPECT_TRUE(resumed->playTurn(moveOf(move)));

        for (Phone* phone : {&host, &guest}) {
            phone->role = phone == &host ? 1 : 2;
            phone->engine().stage().pushScene(CHGamePlayBluetooth::createSceneWithSoo(resumed->getChessSoo()));
            phone->settle();
        }
        startGame(host, {.white = below(2) == 0});
        deliverAll();
    }

    /// The clocks see to it that the game ends.
    void playToTheEnd() {
        while (!boardOn(host).isFinished() || !boardOn(guest).isFinished()) {
            // The clocks start with at most 13 s each, so a game that gets this far is no longer
            // moving towards an end.
            ASSERT_LT(host.clock().steadyTime(), 100s) << "The game is stuck";
            Phone& phone = below(2) == 0 ? host : guest;
            // Of ten throws four act, two deliver a message and four let up to 399 ms pass.
            const int dice = below(10);
            if (dice < 4) act(phone);
            if (dice == 4 || dice == 5) deliverOne(phone);
            if (dice > 5) pass(std::chrono::milliseconds(below(400)));
        }
        deliverAll();
        pass(1s);
    }

    Phone host{"Ann"};
    // Both phones share one clock. The host is constructed first, so it must stay declared before
    // the guest.
    Phone guest{"Bob", {.clock = host.options().clock}};
    std::string log;

private:
    // Gives a number from 0 to limit - 1; limit must not be 0.
    int below(std::size_t limit) { return static_cast<int>(random_() % limit); }

    void deliverOne(Phone& sender) {
        if (sender.outbox.empty()) return;
        const std::string text = std::move(sender.outbox.front());
        sender.outbox.pop_front();
        log += sender.name + " " + text + "\n";
        (&sender == &host ? guest : host).receive(text);
    }

    // Continues until both outboxes are empty at once, which includes answers sent while
    // delivering.
    void deliverAll() {
        while (!host.outbox.empty() || !guest.outbox.empty()) deliverOne(host.outbox.empty() ? guest : host);
        lastEmptied_ = host.clock().steadyTime();
    }

    void pass(Duration time) {
        // Skipping on the host moves the shared clock, so the guest only has to catch up.
        host.skip(time);
        guest.settle();
        // Slow, but not so slow that a link would be given up.
        if (host.clock().steadyTime() - lastEmptied_ > 3s) deliverAll();
    }

    void act(Phone& phone) {
        if (boardOn(phone).isFinished()) return;
        // The types 1 to 4 leave out the pawn (0) and the king (5). When the coin falls the other
        // way the choice stays open, and the other player may act in the meantime.
        if (phone.find<CHPieceSelectPopup>() && below(2) == 0) return promote(phone, PieceType{1 + below(4)});
        if (phone.shows("Yes")) {
            const bool endsGame = phone.shows("Your opponent offered you a draw. If you agree, press 'Yes'.");
            // An agreed draw ends the game, so it is accepted one time in four and other questions
            // three times in four.
            return phone.tap(below(4) < (endsGame ? 1 : 3) ? "Yes" : "No");
        }
        if (gameOn(phone).getCurrentPopup()) {
            if (phone.shows("Cancel") && below(3) == 0) phone.tap("Cancel");
            return;
        }
        // Three times in four the player tries to move; otherwise it asks for an undo or a draw.
        if (below(4) > 0) return move(phone);
        pressInMenu(phone, below(2) == 0 ? "Undo" : "Draw");
        if (phone.shows("Yes")) phone.tap("Yes");
    }

    void move(Phone& phone) {
        if (!boardOn(phone).isMyTurn() || !boardOn(phone).isBetweenTurns()) return;
        // A separate board replays the records and judges the moves, so that trying candidates
        // leaves the phone's own board alone. It also proves that the records form a legal game.
        const auto judge = CHController::createStarted();
        for (const auto& soo : boardOn(phone).getChessSoo()) ASSERT_TRUE(judge->playTurn(soo->getMove()));

        const Texts favourites = ZemUtil::divideToken(theme_.favourites, " ");
        // Twenty draws from the favourites come first, then any two squares. The loop ends only at
        // a legal move, so it relies on the side to move having one.
        for (int attempt = 0;; ++attempt) {
            ChessMove move{{below(8), below(8)}, {below(8), below(8)}};
            if (attempt < 20 && !favourites.empty()) move = moveOf(favourites[below(favourites.size())]);
            // A promotion passes as an ordinary move; the piece is chosen later in the popup.
            for (const CHSooExtra kind : {CHSooExtra::Ordinary, CHSooExtra::Castling, CHSooExtra::EnPassant}) {
                if (!judge->isLegalMove({move.from, move.to, kind})) continue;
                phone.tap(boardOn(phone).getRealPoint(move.from));
                return phone.tap(boardOn(phone).getRealPoint(move.to));
            }
        }
    }

    std::mt19937 random_;
    const Theme& theme_;
    Duration lastEmptied_{};
};

/// The host asks twice, the first time withdrawn and given up on, before the guest has heard of either. The
/// guest refuses the first and grants the second, and the host must take the answers in that order.
TEST(BluetoothCrossing, AnAnswerToAWithdrawnRequestIsNotTakenForTheNext) {
    const std::vector<std::pair<std::string_view, std::string_view>> requests{
        {"Undo", "Please wait for your opponent to decide whether to agree to undo a move."},
        {"Draw", "Please wait for your opponent to decide whether to agree to a draw."},
    };
    for (const auto& [request, waiting] : requests) {
        SCOPED_TRACE(request);
        Phone host{"Ann"};
        Phone guest{"Bob", {.clock = host.options().clock}};
        const auto deliver = [](Phone& from, Phone& to) {
            for (const std::string& text : from.takeSent()) to.receive(text);
        };
        for (Phone* phone : {&host, &guest}) {
            phone->role = phone == &host ? 1 : 2;
            phone->engine().stage().pushScene(CHGamePlayBluetooth::createScene());
            phone->settle();
        }
        startGame(host);
        deliver(host, guest);
        play(host, "e2e4");
        deliver(host, guest);
        finishMove(guest);
        play(guest, "e7e5");
        deliver(guest, host);
        finishMove(host);

        for (int time = 0; time < 2; ++time) {
            pressInMenu(host, request);
            host.tap("Yes");
            // The second request stays open, so it is the one that the guest's answer has to
            // settle.
            if (time > 0) break;
            host.tap("Cancel");
            // Only after this wait is the withdrawn request given up, which lets the host ask
            // again.
            host.skip(std::chrono::milliseconds(PeerRequest::patienceMS));
        }
        // The guest hears of both requests in one go. The single tap below answers the second; the
        // first is refused without one.
        deliver(host, guest);
        guest.tap("Yes");
        deliver(guest, host);

        EXPECT_FALSE(host.shows(waiting));
        EXPECT_EQ(movesOn(host), movesOn(guest));
        EXPECT_EQ(resultOn(host), resultOn(guest));
        // The undo takes back Black's reply and White's move, as the host is White and is to move
        // again. An agreed draw leaves both moves in place.
        EXPECT_EQ(movesOn(host), request == "Undo" ? "" : "e2e4 e7e5");
    }
}

TEST(BluetoothCrossing, RandomGamesEndAlikeOnBothDevices) {
    std::set<chessResult> endings;
    for (unsigned seed = 0; seed < 200; ++seed) {
        RandomGame game(seed);
        game.playToTheEnd();
        // The trace is set up after the game, when the log is complete.
        SCOPED_TRACE("Seed " + std::to_string(seed) + ", messages as they arrived:\n" + game.log);
        // An assertion that fails inside a helper only leaves that helper, so the test has to stop
        // here itself.
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(movesOn(game.host), movesOn(game.guest));
        ASSERT_EQ(resultOn(game.host), resultOn(game.guest));
        endings.insert(resultOn(game.host));
    }
    // Guards the test's own reach: if random play no longer led to one of these endings, the
    // comparisons above would pass without having covered it.
    EXPECT_THAT(endings, testing::IsSupersetOf({chessResult::WhiteMates, chessResult::WhiteWinsOnTime,
                                                chessResult::BlackWinsOnTime, chessResult::ThreefoldDraw,
                                                chessResult::AgreedDraw}));
}

} // namespace
} // namespace test
