// The end of a turn, and the ends of a game.

#include <algorithm>
#include <array>

#include "game/play/CHGamePlay.h"

namespace quarro {
namespace {

/// An end of the game that a move brings about by itself.
struct Decision {
    chessResult result;
    GamePopup popup;
    textRegion text;
    EndTurnMessage message;
};

constexpr std::array<Decision, 3> decisions{{
    {chessResult::WhiteMates, GamePopup::WhiteMates, textRegion::WhiteWinsCheckmate, EndTurnMessage::WhiteMates},
    {chessResult::BlackMates, GamePopup::BlackMates, textRegion::BlackWinsCheckmate, EndTurnMessage::BlackMates},
    {chessResult::Stalemate, GamePopup::Stalemate, textRegion::DrawStalemate, EndTurnMessage::Stalemate},
}};

const Decision* decisionIn(const CHController& game) {
    const CHSoo* last = game.getLastSoo();
    // The pawn is already on the last rank, so the result holds only once its piece is chosen.
    if (!last || last->isPromotionPending()) return nullptr;
    const auto* found = std::ranges::find(decisions, last->getChessResult(), &Decision::result);
    return found == decisions.end() ? nullptr : found;
}

} // namespace

bool CHGamePlay::isPlayedHere(PieceColor color) const {
    return controller_->getPlayMode() == playMode::Offline || color == controller_->getMyChessColor();
}

/// The last move has mated or stalemated, though the game may be waiting for its animation.
bool CHGamePlay::isDecided() const {
    return decisionIn(*controller_) != nullptr;
}

void CHGamePlay::onPieceSelected(CHPiece* pawn, PieceType type) {
    if (!controller_->isPromotionPending()) return;
    reportPromotion(pawn->getSquare(), type);
    controller_->onPromoteRequest(pawn, type);
}

void CHGamePlay::onPromoted(CHPiece* piece, chessResult result) {
    refreshResultLabel(result);
    // A peer's choice can arrive while the pawn is still on its way.
    if (!showingMove_) endTurnCheckFunc(piece);
}

void CHGamePlay::endTurnCheckFunc(CHPiece* moved) {
    if (controller_->isFinished()) return;
    refreshMovedMark();
    if (isPlayedHere(moved->getPieceColor())) return endTurnCheckFuncForMyTurn(moved);
    endTurnCheckFuncForOppositTurn();
}

/// The peer makes its own choices, and says when its turn is over.
void CHGamePlay::endTurnCheckFuncForOppositTurn() {
    finishIfDecided();
}

void CHGamePlay::endTurnCheckFuncForMyTurn(CHPiece* moved) {
    // The move came too late, and the mode is having the fall confirmed.
    if (controller_->hasFallen()) return;

    if (controller_->isPromotionPending()) {
        const auto popup = CHPieceSelectPopup::create(moved, this);
        popup->setRotation(pieceRotation(moved->getPieceColor()));
        return showPopup(GamePopup::Promotion, popup);
    }

    refreshCounters(moved->getPieceColor());
    if (const Decision* decision = decisionIn(*controller_)) {
        finishIfDecided();
        return reportEndTurn(decision->message);
    }
    if (offerClaim()) return;

    threeFoldOffered_ = fiftyMoveOffered_ = false;
    gameTurnChange();
    reportEndTurn(EndTurnMessage::None);
}

/// Asks about a claim that is open to the mover and that this end of turn has not asked about yet.
bool CHGamePlay::offerClaim() {
    if (controller_->mayClaimThreefold() && !std::exchange(threeFoldOffered_, true)) {
        askClaim(GamePopup::ThreefoldClaim, textRegion::CanClaimThreefold);
        return true;
    }
    if (controller_->mayClaimFiftyMoves(controller_->getChessPhase()) && !std::exchange(fiftyMoveOffered_, true)) {
        askClaim(GamePopup::FiftyMoveClaim, textRegion::CanClaimFiftyMove);
        return true;
    }
    return false;
}

void CHGamePlay::askClaim(GamePopup tag, textRegion rule) {
    std::string question = CHLanguage::getText(rule);
    if (controller_->getPlayMode() == playMode::Offline) {
        const bool white = controller_->getChessPhase() == PieceColor::White;
        question += "\n\n" + CHLanguage::getText(white ? textRegion::WhiteDecides : textRegion::BlackDecides);
    }
    ask(tag, question);
}

void CHGamePlay::answerClaim(GamePopup tag, bool claimed) {
    if (!claimed) return endTurnCheckFunc(controller_->getPieceAt(controller_->getLastSoo()->getEndPoint()));

    const auto claim =
        tag == GamePopup::ThreefoldClaim ? EndTurnMessage::ThreefoldClaimed : EndTurnMessage::FiftyMoveClaimed;
    if (controller_->getPlayMode() == playMode::Internet) {
        // The game server judges the claim, and the game ends once it has agreed. Until then the turn passes.
        threeFoldOffered_ = fiftyMoveOffered_ = false;
        gameTurnChange();
    } else {
        finishByClaim(claim);
    }
    reportEndTurn(claim);
}

bool CHGamePlay::finishIfDecided() {
    const Decision* decision = decisionIn(*controller_);
    if (!decision || controller_->isFinished()) return false;
    gameFinish();
    refreshResultLabel(decision->result);
    showResult(decision->popup, decision->text);
    return true;
}

void CHGamePlay::finishByClaim(EndTurnMessage claim) {
    if (controller_->isFinished() || isDecided()) return;
    if (claim == EndTurnMessage::ThreefoldClaimed) {
        gameDraw3Fold();
        showResult(GamePopup::ThreefoldDraw, textRegion::DrawThreefold);
    } else {
        gameDraw50move();
        showResult(GamePopup::FiftyMoveDraw, textRegion::DrawFiftyMove);
    }
}

void CHGamePlay::onTimeOut() {
    if (controller_->isFinished()) return;
    const CHSoo* last = controller_->getLastSoo();
    const bool whiteFell = !last || last->getChessResult() == chessResult::BlackWinsOnTime;
    showTimeOut(whiteFell ? PieceColor::White : PieceColor::Black);
}

/// The fall is already on the last record, if there is one.
void CHGamePlay::showTimeOut(PieceColor loser) {
    closePlayPopups();
    gameFinish();
    if (const CHSoo* last = controller_->getLastSoo()) refreshResultLabel(last->getChessResult());
    showResult(GamePopup::TimeOut,
               loser == PieceColor::White ? textRegion::BlackWinsTimeout : textRegion::WhiteWinsTimeout);
}

void CHGamePlay::gameTurnChange() {
    controller_->gameTurnChange();
    selectionLayer_->removeAllChildren();
}

void CHGamePlay::gameFinish() {
    if (controller_->isFinished()) return;
    if (showingMove_) refreshMovedMark();
    controller_->onFinished();
    closePopup(GamePopup::Setup);
    closePlayPopups();
    clearSelection();
    drawItem_->setVisible(false);
    exitItem_->setVisible(true);
}

void CHGamePlay::gameDrawAggree() {
    if (controller_->isFinished() || isDecided()) return;
    gameFinish();
    controller_->onDrawAggree();
    refreshResultLabel(chessResult::AgreedDraw);
}

void CHGamePlay::gameDraw3Fold() {
    if (controller_->isFinished()) return;
    gameFinish();
    controller_->onDraw3Fold();
}

void CHGamePlay::gameDraw50move() {
    if (controller_->isFinished()) return;
    gameFinish();
    controller_->onDraw50Move();
}

} // namespace quarro
