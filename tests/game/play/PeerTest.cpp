/*
 * Plays a networked chess game against a peer that exists only as calls to the game's external
 * methods, and compares the board, the popups and the outgoing messages with what is expected. Our
 * own moves go in as taps on the test App, the peer's as direct calls. A turn of the peer takes
 * two calls, its move and then the end of its turn, with an animation that a test either finishes
 * or leaves running on purpose. Many cases send a message when it must have no effect: out of
 * turn, in mid-move, unasked or after the end.
 */
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using namespace quarro;
using testing::ElementsAre;
using testing::IsEmpty;
using enum PeerMessage;

/// The least that a networked mode is. It plays white, and the test is its peer.
class NetworkedGame final : public CHGamePlay {
public:
    // Both lists keep the order of sending. The overrides below only record, so a test can compare
    // the whole exchange.
    std::vector<PeerMessage> messages;
    std::vector<EndTurnMessage> turnEnds;

private:
    void setUp() override {
        setReverseOpponent(false);
        startPlay(PieceColor::White, 900'000, false);
    }
    // This only puts the question. The request goes out after a Yes, which is why askForUndo()
    // taps it.
    void undoFunc() override { ask(GamePopup::AskPeerForUndo, "Undo?"); }
    void onDrawMenuPressed() override { drawFunc(); }
    void drawFunc() override { offerDrawToPeer(); }
    void sendToPeer(PeerMessage message) override { messages.push_back(message); }
    void reportEndTurn(EndTurnMessage message) override { turnEnds.push_back(message); }
};

class Peer : public testing::Test {
protected:
    Peer() {
        // Every test starts in Bluetooth mode. Two switch to Internet, where promotions and draw
        // agreements follow other rules.
        game->setPlayMode(playMode::Bluetooth);
        app.engine().stage().pushScene(Scene::create(game));
        app.settle();
    }

    bool peerMoves(std::string_view move, CHSooExtra kind = CHSooExtra::Ordinary) {
        // For "e7e5" the start is read at index 0 and the target at index 2. Text behind the move
        // does no harm, so both() can pass the whole rest of its list.
        return game->externalAddSoo({}, {}, square(move), square(move.substr(2)), kind, {});
    }

    // The times are whole seconds, White's first: 700 becomes 700'000 ms on Black's clock.
    void peerEndsTurn(EndTurnMessage message = EndTurnMessage::None) { game->externalEndTurn(800, 700, message); }

    /// Whole turns, ours by taps and the peer's by messages.
    void both(std::string_view moves) {
        // A move is four letters and a space, so "e2e4 e7e5" has its moves at 0 and 5. The board
        // says whose turn it is, so a list may begin with either side.
        for (std::size_t at = 0; at < moves.size(); at += 5) {
            if (boardOn(app).isMyTurn()) {
                play(app, moves.substr(at, 4));
                continue;
            }
            ASSERT_TRUE(peerMoves(moves.substr(at)));
            finishMove(app);
            peerEndsTurn();
        }
    }

    void askForUndo() {
        pressInMenu(app, "Undo");
        app.tap("Yes");
    }

    /// The peer is to move, and can promote with b2a1.
    static constexpr std::string_view beforePromotion = "h2h3 a7a5 h3h4 a5a4 h4h5 a4a3 h5h6 a3b2 g2g3";

    // Declared before the game, so it is built first and destroyed last.
    App app;
    Ref<NetworkedGame> game = make<NetworkedGame>();
};

TEST_F(Peer, MayOnlyMakeItsOwnLegalMoveOnce) {
    EXPECT_FALSE(peerMoves("e2e4"));
    EXPECT_FALSE(peerMoves("e7e5"));
    beginMove(app, "e2e4");
    EXPECT_FALSE(peerMoves("e7e5"));
    // Our pawn is still on its way, so this end of turn must not count, and neither must the one
    // after it, as the peer has not moved.
    peerEndsTurn();
    finishMove(app);
    peerEndsTurn();
    EXPECT_FALSE(boardOn(app).isMyTurn());

    // In order: a pawn going three squares, a white pawn, an empty square and a square off the
    // board.
    for (const char* move : {"e7e4", "d2d4", "e5e6", "z9e5"}) EXPECT_FALSE(peerMoves(move)) << move;
    EXPECT_FALSE(peerMoves("e7e5", CHSooExtra::EnPassant));
    EXPECT_FALSE(game->externalCastling(square("e8"), square("g8")));
    EXPECT_TRUE(peerMoves("e7e5"));
    EXPECT_FALSE(peerMoves("d7d5"));
    game->externalInitSoo({});
    peerEndsTurn();
    // The first call has already passed the turn to us, so a repeated one must not pass it back.
    peerEndsTurn();
    EXPECT_EQ(movesOn(app), "e2e4 e7e5");
    EXPECT_TRUE(boardOn(app).isMyTurn());
    EXPECT_EQ(boardOn(app).getBlackTimeMS(), 700'000);
    expectPiecesInPlace(app);
}

TEST_F(Peer, PromotesOnlyItsPendingPawn) {
    both(beforePromotion);
    EXPECT_FALSE(game->externalPromote(square("b2"), PieceType::Queen));
    peerMoves("b2a1");
    finishMove(app);
    EXPECT_EQ(game->getCurrentPopup(), nullptr);
    // In Bluetooth mode the turn stays with the peer until its pawn has become a piece. Only the
    // end of turn after the promotion counts.
    peerEndsTurn();
    EXPECT_FALSE(boardOn(app).isMyTurn());
    EXPECT_FALSE(game->externalPromote(square("a1"), PieceType::King));
    EXPECT_TRUE(game->externalPromote(square("a1"), PieceType::Rook));
    peerEndsTurn();

    // The new rook takes a2, then our own pawn reaches h8, where the choice is not the peer's.
    both("h6g7 a1a2 g7h8");
    EXPECT_FALSE(game->externalPromote(square("h8"), PieceType::Knight));
}

TEST_F(Peer, OnTheInternetPromotesAfterTheTurnChangeAndTouchesWaitForThat) {
    game->setPlayMode(playMode::Internet);
    both(beforePromotion);
    peerMoves("b2a1", CHSooExtra::PromoteKnight);
    peerEndsTurn();
    EXPECT_TRUE(boardOn(app).isMyTurn());
    beginMove(app, "a2a3");
    game->externalPromote(square("a1"), PieceType::Knight);
    // The first a2a3 came before the peer's choice, this one while b2a1 is still under way.
    // Neither may reach the move list.
    beginMove(app, "a2a3");
    finishMove(app);
    play(app, "e2e4");
    EXPECT_THAT(movesOn(app), testing::EndsWith("g2g3 b2a1n e2e4"));
}

TEST_F(Peer, IsNotChargedToUsWhileWeAreAway) {
    both("e2e4");
    app.enterBackground();
    app.skip(100s);
    peerMoves("e7e5");
    peerEndsTurn();
    app.skip(7s);
    app.enterForeground();
    // The peer's message set our clock to 800 s and 7 s ran after it. The 100 s before it were the
    // peer's.
    EXPECT_EQ(boardOn(app).getWhiteTimeMS(), 793'000);
}

TEST_F(Peer, HearsOfOurClaimInPlaceOfTheTurnChange) {
    both("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    // Leaves only the report for the ninth move. Its position also stood after moves 1 and 5, so
    // this is the third time.
    game->turnEnds.clear();
    both("g1f3");
    EXPECT_THAT(messagesOn(app), ElementsAre("You can claim a draw by threefold repetition rule."));
    app.tap("Yes");
    EXPECT_THAT(game->turnEnds, ElementsAre(EndTurnMessage::ThreefoldClaimed));
}

TEST_F(Peer, CannotTurnItsMateIntoADrawButCanOwnUpToAFall) {
    both("f2f3 e7e5 g2g4");
    peerMoves("d8h4");
    peerEndsTurn(EndTurnMessage::FiftyMoveClaimed);
    finishMove(app);
    EXPECT_THAT(messagesOn(app), ElementsAre("Black Wins - Checkmate"));

    // The peer reports the fall of its own clock, which replaces even a mate that is already
    // shown.
    game->externalTimeOut(0, 0); // We have less than a second left.
    EXPECT_THAT(messagesOn(app), ElementsAre("White Wins - Timeout"));
    EXPECT_EQ(resultOn(app), chessResult::WhiteWinsOnTime);
    EXPECT_EQ(textAt(app, topResult), "Time out");
}

TEST_F(Peer, ChangesNothingInAFinishedGame) {
    // The position after e7e5 stands for the third time with the peer's last move, and for no earlier player.
    both("e2e4 e7e5 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1");
    pressInMenu(app, "Draw");
    ASSERT_TRUE(peerMoves("f6g8"));
    peerEndsTurn(EndTurnMessage::ThreefoldClaimed);
    game->externalResponseDraw(true);
    game->externalTimeOut(5, 0);
    game->externalRequestUndo();
    game->externalRequestDraw();
    peerEndsTurn();
    finishMove(app);
    EXPECT_THAT(messagesOn(app), ElementsAre("Draw - Threefold repetition"));
    EXPECT_EQ(resultOn(app), chessResult::ThreefoldDraw);
    EXPECT_THAT(game->messages, ElementsAre(RequestDraw, RefuseUndo, RefuseDraw));
}

TEST_F(Peer, CannotAgreeToWhatWeNeverAsked) {
    both("e2e4 e7e5");
    askForUndo();
    game->externalResponseUndo(false);
    // The refusal has settled the request, so this yes answers nothing.
    game->externalResponseUndo(true);
    game->externalResponseDraw(true);
    EXPECT_THAT(messagesOn(app), IsEmpty());
    EXPECT_EQ(movesOn(app), "e2e4 e7e5");

    game->setPlayMode(playMode::Internet);
    // In Internet mode the agreement ends the game although we made no offer.
    game->externalResponseDraw(true);
    EXPECT_EQ(resultOn(app), chessResult::AgreedDraw);
    EXPECT_THAT(messagesOn(app), ElementsAre("Your opponent has agreed to a draw."));
}

TEST_F(Peer, AnAgreementThatCrossedOurWithdrawalFindsThePositionUnchanged) {
    both("e2e4 e7e5 g1f3 b8c6");
    askForUndo();
    app.tap("Cancel");
    beginMove(app, "f1b5");
    game->externalResponseUndo(true);
    // The undo takes back g1f3 and b8c6, and f1b5, which had only begun, goes with them.
    EXPECT_EQ(movesOn(app), "e2e4 e7e5");

    pressInMenu(app, "Draw");
    app.tap("Cancel");
    app.skip(std::chrono::milliseconds(PeerRequest::patienceMS));
    play(app, "d2d4");
    EXPECT_THAT(game->messages, ElementsAre(RequestUndo, CancelUndo, RequestDraw, CancelDraw));
}

TEST_F(Peer, AnUndoOvertakesTheMoveThatCrossedTheRequest) {
    both("e2e4 d7d5 g1f3");
    askForUndo();
    peerMoves("d5e4");
    peerEndsTurn();
    game->externalResponseUndo(true);
    expectPiecesInPlace(app);
    // Works as a tap only if the undo removed both d5e4 and g1f3 and gave us the turn.
    both("b1c3");
    EXPECT_EQ(movesOn(app), "e2e4 d7d5 b1c3");
}

TEST_F(Peer, GetsOneAnswerToEachUndoRequestAndAYesOnlyBetweenTurns) {
    both("e2e4 e7e5");
    beginMove(app, "g1f3");
    game->externalRequestUndo();
    finishMove(app);
    game->externalRequestUndo();
    game->externalCancelUndo();
    game->externalCancelUndo();
    EXPECT_THAT(messagesOn(app), IsEmpty());

    game->externalRequestUndo();
    peerMoves("b8c6");
    app.tap("Yes");
    finishMove(app);
    peerEndsTurn();
    EXPECT_EQ(boardOn(app).getSooCount(), 4);

    game->externalRequestUndo();
    app.tap("Yes");
    EXPECT_EQ(movesOn(app), "e2e4 e7e5 g1f3");
    // Four requests, four answers: refused in mid-move, withdrawn, overtaken by b8c6, and agreed
    // to. The second cancel finds nothing open and adds no message.
    EXPECT_THAT(game->messages, ElementsAre(RefuseUndo, RefuseUndo, RefuseUndo, AgreeToUndo));
}

} // namespace
} // namespace test
