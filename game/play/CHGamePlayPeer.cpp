// What a player on another device does, and what the two players ask of each other.

#include "game/app/bridge/CHCommon.h"
#include "game/play/CHGamePlay.h"

namespace quarro {

void CHGamePlay::externalColorChange(bool hostWhite) {
    // The guest's popup has the host on the right.
    if (CHColorSelectPopup* popup = colorSelectPopup()) popup->colorChange(!hostWhite);
}

void CHGamePlay::externalTimeChange(int timeIndex) {
    if (CHColorSelectPopup* popup = colorSelectPopup()) popup->timeChange(timeIndex);
}

void CHGamePlay::externalNoGuideChange(bool noGuide) {
    if (CHColorSelectPopup* popup = colorSelectPopup()) popup->noGuideChange(noGuide);
}

void CHGamePlay::externalInitSoo(const Array<CHSoo>& moves) {
    const auto sameMove = [](const Ref<CHSoo>& one, const Ref<CHSoo>& other) {
        return one->toString() == other->toString();
    };
    if (controller_->getGameStatus() != gameStatus::NotStarted) return;
    // The host sends its moves again at the start, in case the first ones came before this screen.
    if (positionSetUp_ && std::ranges::equal(moves, controller_->getChessSoo(), sameMove)) return;

    // Any others replace them, from the starting position on.
    controller_->clearPiece();
    controller_->setChessPhase(PieceColor::White);
    controller_->setWhiteFiftyMoveCount(0);
    controller_->setBlackFiftyMoveCount(0);
    positionSetUp_ = false;
    setInitSoo(moves, 0);
    setUpPosition();
}

// Moves.

bool CHGamePlay::externalAddSoo(PieceType /*type*/, PieceColor /*color*/, Square start, Square end, CHSooExtra kind,
                                chessResult /*result*/) {
    return kind != CHSooExtra::Castling && playPeerMove({start, end, kind});
}

bool CHGamePlay::externalCastling(Square kingStart, Square kingEnd) {
    return playPeerMove({kingStart, kingEnd, CHSooExtra::Castling});
}

bool CHGamePlay::playPeerMove(ChessMove move) {
    return controller_->isBetweenTurns() && !isPlayedHere(controller_->getChessPhase()) && controller_->playMove(move);
}

bool CHGamePlay::externalPromote(Square square, PieceType type) {
    CHPiece* pawn = controller_->getPieceAt(square);
    return pawn && !isPlayedHere(pawn->getPieceColor()) && controller_->onPromoteRequest(pawn, type);
}

bool CHGamePlay::isPeerMovePending() const {
    return controller_->getGameStatus() == gameStatus::WaitingForMove && controller_->isMovePending() &&
           !isPlayedHere(controller_->getChessPhase());
}

void CHGamePlay::externalEndTurn(int whiteSeconds, int blackSeconds, EndTurnMessage message) {
    if (!isPeerMovePending()) return;
    // The game server's turns end before their promotion is shown. Over the link the piece comes first.
    if (controller_->isPromotionPending() && controller_->getPlayMode() != playMode::Internet) return;

    if (message == EndTurnMessage::ThreefoldClaimed || message == EndTurnMessage::FiftyMoveClaimed) {
        // The game server judges the claims that it passes on. A device's claim is judged here, as its moves are,
        // and one that the rules do not allow changes nothing.
        if (controller_->getPlayMode() != playMode::Internet && !mayPeerClaim(message)) return;
        return finishByClaim(message);
    }
    if (message == EndTurnMessage::DrawOffered) externalRequestDraw();
    setClocks(std::int64_t{whiteSeconds} * 1000, std::int64_t{blackSeconds} * 1000);
    gameTurnChange();
}

/// The peer has moved, and is still the side to move.
bool CHGamePlay::mayPeerClaim(EndTurnMessage claim) const {
    if (claim == EndTurnMessage::ThreefoldClaimed) return controller_->mayClaimThreefold();
    return claim == EndTurnMessage::FiftyMoveClaimed && controller_->mayClaimFiftyMoves(controller_->getChessPhase());
}

void CHGamePlay::externalTimeOut(int /*whiteSeconds*/, int /*blackSeconds*/) {
    const PieceColor peer = opponentOf(controller_->getMyChessColor());
    if (controller_->getGameStatus() == gameStatus::NotStarted) return;
    // Only the peer knows whether its clock fell before its deciding move was complete, or our agreement had arrived.
    const bool decidedByPeer = isDecided() && controller_->getLastSoo()->getPieceColor() == peer;
    if (controller_->isFinished() && !decidedByPeer && !acceptedDraw_) return;

    controller_->recordTimeOut(peer);
    showTimeOut(peer);
}

void CHGamePlay::onDisconnected(const std::string& /*name*/, const std::string& /*address*/) {
    gameFinish();
    closePlayPopups();
    showResult(GamePopup::Disconnected, textRegion::BluetoothDisconnected);
}

// Requests. Each gets exactly one answer, and no player moves or agrees to an undo while waiting for one. That keeps
// the two boards equal however the messages cross.

bool CHGamePlay::awaitsPeerAnswer() const {
    const std::int64_t now = CHCommon::getMilliSeconds();
    return undoRequest_.awaitsAnswer(now) || drawRequest_.awaitsAnswer(now);
}

void CHGamePlay::withdraw(PeerRequest& request, PeerMessage message) {
    request.withdraw(CHCommon::getMilliSeconds());
    sendToPeer(message);
}

bool CHGamePlay::mayUndoWithPeer() const {
    return isBetweenTurns() && !awaitsPeerAnswer();
}

void CHGamePlay::requestUndoFromPeer() {
    if (!mayUndoWithPeer()) return;
    undoRequest_.send();
    sendToPeer(PeerMessage::RequestUndo);
    showPopup(GamePopup::AwaitUndoAnswer,
              CHPopup::createCancelPopup(CHLanguage::getText(textRegion::WaitForUndoAnswer), this));
}

void CHGamePlay::externalRequestUndo() {
    if (!mayUndoWithPeer()) return sendToPeer(PeerMessage::RefuseUndo);
    ask(GamePopup::PeerAsksForUndo, CHLanguage::getText(textRegion::OpponentRequestsUndo));
}

void CHGamePlay::answerUndoRequest(bool agreed) {
    chargeElapsedTime(); // A fall has to come before the answer, not between the answer and the undo.
    if (!agreed || !mayUndoWithPeer()) return sendToPeer(PeerMessage::RefuseUndo);
    sendToPeer(PeerMessage::AgreeToUndo);
    takeBackMoveOf(opponentOf(controller_->getMyChessColor()));
}

void CHGamePlay::externalResponseUndo(bool agreed) {
    // An answer to a request that was given up on leaves the next one open, but the peer has acted on it.
    if (!undoRequest_.answersAnEarlierRequest()) closePopup(GamePopup::AwaitUndoAnswer);
    if (!undoRequest_.settle() || !agreed) return;
    const PieceColor me = controller_->getMyChessColor();
    // A turn that is over for the peer is over, even if its move is still being shown here.
    if (controller_->isBetweenTurns()) return takeBackMoveOf(me);
    if (!controller_->isFinished() || !controller_->hasFallen() || !controller_->isMyTurn()) return;

    // Our clock fell while the agreement was on its way. The peer records that loss on the shorter game.
    controller_->setGameStatus(gameStatus::WaitingForMove);
    takeBackMoveOf(me);
    controller_->recordTimeOut(me);
    showTimeOut(me);
}

/// Takes back the requester's last move, and with it the reply if there is one.
void CHGamePlay::takeBackMoveOf(PieceColor requester) {
    if (controller_->getChessPhase() == requester) return undoFuncForBTMyTurn();
    undoFuncForBTOppositTurn();
}

void CHGamePlay::externalCancelUndo() {
    if (closePopup(GamePopup::PeerAsksForUndo)) sendToPeer(PeerMessage::RefuseUndo);
}

void CHGamePlay::offerDrawToPeer() {
    if (controller_->getGameStatus() != gameStatus::WaitingForMove || awaitsPeerAnswer()) return;
    drawRequest_.send();
    sendToPeer(PeerMessage::RequestDraw);
    showPopup(GamePopup::AwaitDrawAnswer,
              CHPopup::createCancelPopup(CHLanguage::getText(textRegion::WaitForDrawAnswer), this));
}

void CHGamePlay::externalRequestDraw() {
    if (controller_->getGameStatus() == gameStatus::NotStarted || controller_->isFinished()) {
        return sendToPeer(PeerMessage::RefuseDraw);
    }
    ask(GamePopup::PeerOffersDraw, CHLanguage::getText(textRegion::OpponentOffersDraw));
}

void CHGamePlay::onResponseDrawPopupYesClicked(CHPopup* popup) {
    popup->removeFromParent();
    sendToPeer(PeerMessage::AgreeToDraw);
    acceptedDraw_ = true;
    gameDrawAggree();
}

void CHGamePlay::externalResponseDraw(bool agreed) {
    if (!drawRequest_.answersAnEarlierRequest()) closePopup(GamePopup::AwaitDrawAnswer);
    // The game server keeps track of the offers itself, also of those from before this screen was opened.
    const bool offered = drawRequest_.settle() || controller_->getPlayMode() == playMode::Internet;
    if (!offered || !agreed || controller_->isFinished() || isDecided()) return;
    gameDrawAggree();
    CHPopup::simpleOK(CHLanguage::getText(textRegion::OpponentAgreedToDraw));
}

void CHGamePlay::externalCancelDraw() {
    if (closePopup(GamePopup::PeerOffersDraw)) sendToPeer(PeerMessage::RefuseDraw);
}

} // namespace quarro
