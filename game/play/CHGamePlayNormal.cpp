/*
 * Runs an offline game for two people sharing one screen, with the second player's clocks and name
 * turned upside down. The factory sets the mode and the moves to resume from before it wraps the
 * game in a scene. The overrides for clocks and names call the base version first and then handle
 * the turned half. showClocks writes to labels made in createAlarmClock, so that has to run first.
 */
#include "game/play/CHGamePlayNormal.h"

#include "game/app/bridge/CHNative.h"
#include "game/play/ClockDisplay.h"

namespace quarro {

Ref<Scene> CHGamePlayNormal::createSceneWithSoo(const Array<CHSoo>& moves) {
    const auto game = create();
    game->setPlayMode(playMode::Offline);
    game->setInitSoo(moves, 0);
    return Scene::create(game, "main_normal");
}

void CHGamePlayNormal::onEnter() {
    CHGamePlay::onEnter();
    CHNative::trackerScreenView("Offline Game");
}

void CHGamePlayNormal::setUp() {
    setReverseOpponent(true);
    playerName_ = CHLanguage::getText(textRegion::Player1);
    opponentName_ = CHLanguage::getText(textRegion::Player2);
    setUpPosition();
    openSetupPopup();
}

void CHGamePlayNormal::createAlarmClock() {
    CHGamePlay::createAlarmClock();
    topClockLabel_ = place(createMainClockLabel(), {975, 1640}, Depth::Labels);
    topClockLabel_->setRotation(upsideDown);
    topSubClockLabel_ = place(createSubClockLabel(), {895, 1717}, Depth::Labels);
    topSubClockLabel_->setRotation(upsideDown);
}

void CHGamePlayNormal::createNameLabel() {
    CHGamePlay::createNameLabel();
    topNameLabel_->setPosition({1020, 1797});
    topNameLabel_->setRotation(upsideDown);
}

/// Each player sees their own clock large and the other's small.
void CHGamePlayNormal::showClocks(std::string_view mine, std::string_view other) {
    CHGamePlay::showClocks(mine, other);
    topClockLabel_->setText(other);
    topSubClockLabel_->setText(mine);
}

// A Yes comes back through onPositiveClick to drawFunc, which here ends the game at once, with no
// peer to ask.
void CHGamePlayNormal::onDrawMenuPressed() {
    ask(GamePopup::AskDraw, CHLanguage::getText(textRegion::AskFinishInDraw));
}

} // namespace quarro
