// The two clocks, and the fall of one.

#include "game/board/CHController.h"

namespace quarro {

void CHController::setTimeMS(PieceColor color, std::int64_t milliseconds) {
    (color == PieceColor::Black ? blackTimeMS_ : whiteTimeMS_) = milliseconds;
    if (fall_ && fall_->side == color && milliseconds > 0 && !isFinished()) liftFall();
}

void CHController::storeClocks(CHSoo* soo) const {
    if (!soo) return;
    soo->setWhiteTimeMS(whiteTimeMS_);
    soo->setBlackTimeMS(blackTimeMS_);
}

void CHController::consumeTime(std::int64_t milliseconds) {
    if (gameStatus_ == gameStatus::NotStarted || isFinished() || fall_) return;
    // Such a move has decided the game, though the owner ends it only after the animation.
    const CHSoo* last = getLastSoo();
    if (last && isMateOrStalemate(last->getChessResult()) && !last->isPromotionPending()) return;

    // One clock above the mark is enough to make the game limited. Without a limit the charge is
    // still subtracted, but no fall can follow.
    const bool limited = whiteTimeMS_ > noTimeLimitMS || blackTimeMS_ > noTimeLimitMS;
    const std::int64_t left = getTimeMS(chessPhase_) - milliseconds;
    if (!limited || left > 0) return setTimeMS(chessPhase_, left);

    // Reached at exactly 0 as well as below: 300 left and a charge of 500 give -200, which is
    // shown as 0.
    setTimeMS(chessPhase_, 0);
    Fall& fall = fall_.emplace(Fall{.side = chessPhase_});
    // Otherwise only the side is noted. That alone stops both clocks, and with no record touched
    // there is nothing to restore later.
    if (playMode_ != playMode::Bluetooth || isMyTurn()) declareFall(fall);
}

// The promotion is dropped first, so that the record copied is the one recordTimeOut then
// overwrites. The report comes last: the owner finds the records complete, and its answer may lift
// the fall, after which the reference must not be used.
void CHController::declareFall(Fall& fall) {
    fall.droppedPromotion = dropPendingPromotion();
    fall.overwritten = getLastSoo();
    if (fall.overwritten) fall.asItWas = fall.overwritten->copy();
    recordTimeOut(fall.side);
    if (delegate_) delegate_->onTimeOut();
}

void CHController::recordTimeOut(PieceColor loser) {
    dropPendingPromotion();
    CHSoo* last = getLastSoo();
    if (!last) return;
    last->setChessResult(loser == PieceColor::White ? chessResult::BlackWinsOnTime : chessResult::WhiteWinsOnTime);
    storeClocks(last);
}

void CHController::eraseFallFromRecords() {
    if (!fall_) return;
    // Leaves a fall with only its side, so the clocks still stand and a second call changes
    // nothing. The fields are restored in place, which keeps the same record object in the list.
    const Fall fall = std::exchange(*fall_, {.side = fall_->side});
    if (fall.overwritten) {
        fall.overwritten->setChessResult(fall.asItWas->getChessResult());
        fall.overwritten->setWhiteTimeMS(fall.asItWas->getWhiteTimeMS());
        fall.overwritten->setBlackTimeMS(fall.asItWas->getBlackTimeMS());
    }
    if (fall.droppedPromotion) chessSoo_.push_back(fall.droppedPromotion);
}

void CHController::liftFall() {
    eraseFallFromRecords();
    fall_.reset();
}

} // namespace quarro
