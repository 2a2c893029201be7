// The ends of a match that no move brings about: an agreed draw, a resignation, a fallen clock.

#include "game/lobby/match/CHGamePlayInternet.h"
#include "game/net/CHHttpCommand.h"
#include "game/net/CHHttpHandler.h"

namespace quarro {
namespace {

constexpr int drawOffersAllowed = 3;

} // namespace

// Draws.

void CHGamePlayInternet::createDrawOfferMark() {
    const auto askToWithdraw = [this](MenuItem*) {
        confirm(CHLanguage::getText(textRegion::AskCancelDrawOffer), [this] { drawOfferMark_->setVisible(false); });
    };
    const auto mark = ZemMenuItem::create(makeSprite(ResourceImageTag::DrawOfferMark), askToWithdraw);
    drawOfferMark_ = addChild(Menu::create())->place(mark, {550, 120});
    drawOfferMark_->setVisible(false);
}

void CHGamePlayInternet::onDrawMenuPressed() {
    const int offersLeft = drawOffersAllowed - drawRequestCount_;
    if (offersLeft <= 0) {
        CHPopup::simpleOK(CHLanguage::getText(textRegion::NoDrawOffersLeft));
        return;
    }
    ask(GamePopup::AskDraw, CHLanguage::getText(textRegion::AskOfferDraw) + '\n' +
                                CHLanguage::formatText(textRegion::DrawOffersLeft, offersLeft));
}

void CHGamePlayInternet::drawFunc() {
    // The last offer may have gone out while the question was open.
    drawOfferMark_->setVisible(drawRequestCount_ < drawOffersAllowed);
}

void CHGamePlayInternet::onResponseDrawPopupYesClicked(CHPopup* /*popup*/) {
    agreeDraw();
}

void CHGamePlayInternet::agreeDraw() {
    askServer(this, CHHttpCommand::makeCommandAgreeDraw(userId(), game_.seq, moveCount()),
              &CHGamePlayInternet::onResponseAgreeDraw);
}

/// A null result means that the server has let the request pass by, since the game had ended or moved on without it.
void CHGamePlayInternet::onResponseAgreeDraw(const ServerAnswer& answer) {
    if (answer.acceptOrShowExit() && !answer.result().isNull()) gameDrawAggree(); // It closes the offer too.
}

// Resignation.

void CHGamePlayInternet::resign() {
    if (controller_->isFinished()) return;
    askServer(this, CHHttpCommand::makeCommandResign(userId(), game_.seq), &CHGamePlayInternet::onResponseResign);
}

void CHGamePlayInternet::onResponseResign(const ServerAnswer& answer) {
    if (!answer.acceptOrShowExit() || controller_->isFinished()) return;
    gameFinish();
    // A null result means that the game was over already. A push tells how, unless it ended in another window.
    if (!answer.result().isNull()) CHPopup::simpleOK(CHLanguage::getText(textRegion::LoseResigned));
}

void CHGamePlayInternet::externalResignWin() {
    gameFinish();
    CHPopup::simpleOK(CHLanguage::getText(textRegion::WinResigned));
}

// Time-out.

void CHGamePlayInternet::onTimeOut() {
    if (controller_->isMyTurn()) return timeout();
    // The opponent may have moved in time, and this device not have heard of it.
    fetchThen(&CHGamePlayInternet::timeout);
}

void CHGamePlayInternet::timeout() {
    askServer(this, CHHttpCommand::makeCommandTimeOut(userId(), game_.seq, moveCount()),
              std::bind_front(&CHGamePlayInternet::onResponseTimeOut, this, controller_->getChessPhase()));
}

void CHGamePlayInternet::onResponseTimeOut(PieceColor loser, const ServerAnswer& answer) {
    if (!answer.acceptOrShowExit() || controller_->getChessPhase() != loser) return;
    // The server did nothing: either the game was over already, or a move has just beaten the claim.
    if (answer.result().isNull() && !controller_->isMyTurn()) return fetchThen(&CHGamePlayInternet::winOnTime);
    finishOnTime(loser);
}

void CHGamePlayInternet::finishOnTime(PieceColor loser) {
    if (controller_->isFinished()) return;
    // The records may not show the fall: a fetch can put a last second back on the clock, which erases it.
    controller_->setTimeMS(loser, 0);
    controller_->recordTimeOut(loser);
    CHGamePlay::onTimeOut();
}

} // namespace quarro
