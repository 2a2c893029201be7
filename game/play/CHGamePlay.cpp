// The screen around the board, the start of play, and the clocks.

#include "game/play/CHGamePlay.h"

#include "game/app/bridge/CHCommon.h"
#include "game/app/resources/CHStyle.h"
#include "game/play/ClockDisplay.h"
#include "game/play/TimeLimit.h"

namespace quarro {
namespace {

/// What the host hears of the style in which a game is played.
constexpr auto styleEvents = tableOf<CHStyle, void (*)()>({
    CHCommon::addTrackerEventStyleClassic,
    CHCommon::addTrackerEventStylePaper,
    CHCommon::addTrackerEventStyleRabbit,
});

void trackStyle() {
    styleEvents[static_cast<std::size_t>(CHStyleSetting::getStyle())]();
}

/// The word that a result puts on one side's half of the screen.
std::optional<textRegion> resultWord(chessResult result, PieceColor side) {
    const bool white = side == PieceColor::White;
    if (result == (white ? chessResult::WhiteInCheck : chessResult::BlackInCheck)) return textRegion::Check;
    if (result == (white ? chessResult::BlackMates : chessResult::WhiteMates)) return textRegion::Checkmate;
    if (result == (white ? chessResult::BlackWinsOnTime : chessResult::WhiteWinsOnTime)) return textRegion::TimeOut;
    if (result == chessResult::Stalemate) return textRegion::Stalemate;
    if (result == chessResult::AgreedDraw) return textRegion::DrawAgreement;
    return std::nullopt;
}

} // namespace

CHGamePlay::CHGamePlay() : ColorLayer({102, 153, 0}), controller_(CHController::create(this)) {}

void CHGamePlay::setInitSoo(const Array<CHSoo>& moves, int elapsedSeconds) {
    controller_->setInitSoo(copyOfMoves(moves), elapsedSeconds);
}

void CHGamePlay::setReverseOpponent(bool reverse) {
    reverseOpponent_ = reverse;
    if (topResultLabel_) topResultLabel_->setRotation(reverse ? upsideDown : 0);
}

void CHGamePlay::onEnter() {
    trackStyle();
    if (menuButton_) return; // The scene was only covered.
    listenToTouches();
    createBaseBackground();
    setUp();
}

void CHGamePlay::createBaseBackground() {
    addChild(makeSprite(ResourceImageTag::BoardBackground), Depth::Backdrop, Depth::Backdrop)
        ->setPosition(screenCentre);
    selectionLayer_ = addChild(Layer::create(), Depth::Selection, Depth::Selection);
    guideLayer_ = addChild(Layer::create(), Depth::Guides, Depth::Guides);
    movedMarkLayer_ = addChild(Layer::create(), Depth::MovedMarks, Depth::MovedMarks);
    cursorLayer_ = addChild(Layer::create(), Depth::Cursor, Depth::Cursor);

    const auto open = [this](MenuItem*) { openMenu(); };
    const auto button = ZemMenuItem::createWithCaption(ResourceImageTag::MediumButton, textRegion::Menu, 54, open);
    menuButton_ = addChild(Menu::create())->place(button, {890, 120});
    createMenuItem();

    threeFoldLabel_ = place(makeLabel("0/3", 36), {150, 120});
    fiftyMoveLabel_ = place(makeLabel("0/50", 36), {350, 120});
    bottomResultLabel_ = place(makeLabel("", 80, colors::red), {540, 482}, Depth::Labels);
    topResultLabel_ = place(makeLabel("", 80, colors::red), {540, 1562}, Depth::Labels);
    setReverseOpponent(reverseOpponent_);
}

void CHGamePlay::setUpPosition() {
    if (std::exchange(positionSetUp_, true)) return;
    createBasePiece();
    controller_->replayInitSoo();
    refreshCountersOfPosition();
}

void CHGamePlay::openSetupPopup() {
    const Array<CHSoo>& moves = controller_->getChessSoo();
    showSetupPopup(moves.empty()
                       ? CHColorSelectPopup::createForHost(this, playerName_, opponentName_)
                       : CHColorSelectPopup::createForResume(this, playerName_, opponentName_, timeIndexOf(moves)));
}

void CHGamePlay::showSetupPopup(const Ref<CHColorSelectPopup>& popup) {
    showPopup(GamePopup::Setup, popup);
}

void CHGamePlay::onColorSelected(bool white, int timeIndex, bool noGuide) {
    trackTimeLimit(timeIndex);
    startPlay(white ? PieceColor::White : PieceColor::Black, timeLimitMS(timeIndex).value_or(noTimeLimitMS), noGuide);
}

void CHGamePlay::startPlay(PieceColor myColor, std::int64_t limitMS, bool noGuide) {
    closePopup(GamePopup::Setup);
    for (ZemMenuItem* item : {drawItem_, undoItem_, saveItem_}) item->setVisible(true);
    noGuide_ = noGuide;
    controller_->setMyChessColor(myColor);
    setUpPosition();
    showPieces();
    createAlarmClock();
    createNameLabel();

    controller_->setInitTimeMS(limitMS);
    setClocks(limitMS, limitMS);
    controller_->takeInitClocks();
    controller_->gameStart();
    setUpdating(true);
}

void CHGamePlay::createAlarmClock() {
    bottomClockLabel_ = place(createMainClockLabel(), bottomClockPlace, Depth::Labels);
    bottomSubClockLabel_ = place(createSubClockLabel(), bottomSubClockPlace, Depth::Labels);
}

void CHGamePlay::createNameLabel() {
    place(createPlayerNameLabel(playerName_, bottomNameRoom), bottomNamePlace, Depth::BottomName)
        ->setTag(Depth::BottomName);
    topNameLabel_ = place(createPlayerNameLabel(opponentName_, topNameRoom), topNamePlace);
}

void CHGamePlay::setClocks(std::int64_t whiteMS, std::int64_t blackMS) {
    controller_->setWhiteTimeMS(whiteMS);
    controller_->setBlackTimeMS(blackMS);
    lastTickMs_ = CHCommon::getMilliSeconds();
}

/// Goes by the device's clock and not by frames, so time in the background counts too.
void CHGamePlay::chargeElapsedTime() {
    const std::int64_t now = CHCommon::getMilliSeconds();
    // Setting the device's clock back gives nobody time.
    controller_->consumeTime(std::max<std::int64_t>(now - std::exchange(lastTickMs_, now), 0));
}

void CHGamePlay::update(Duration /*sinceLastUpdate*/) {
    chargeElapsedTime();
    const auto [white, black] = clockTexts(controller_->getWhiteTimeMS(), controller_->getBlackTimeMS());
    if (controller_->getMyChessColor() == PieceColor::White) return showClocks(white, black);
    showClocks(black, white);
}

Duration CHGamePlay::restAfterUpdate() const {
    if (controller_->isFinished() || controller_->hasFallen()) return never;
    // A limited clock shows the next second just below a whole one, and one that counts up exactly at it.
    const std::int64_t clock = controller_->getTimeMS(controller_->getChessPhase());
    return std::chrono::milliseconds(clock > noTimeLimitMS ? clock % 1000 + 1 : 1000 + clock % 1000);
}

void CHGamePlay::showClocks(std::string_view mine, std::string_view other) {
    bottomClockLabel_->setText(mine);
    bottomSubClockLabel_->setText(other);
}

void CHGamePlay::refreshMovedMark() {
    movedMarkLayer_->removeAllChildren();
    const CHSoo* last = controller_->getLastSoo();
    if (!last) return;
    addMark(*movedMarkLayer_, ResourceImageTag::LastMoveMark, last->getStartPoint());
    addMark(*movedMarkLayer_, ResourceImageTag::LastMoveMark, last->getEndPoint());
}

void CHGamePlay::refreshResultLabel(chessResult result) {
    const auto write = [result](Label& label, PieceColor side) {
        const auto word = resultWord(result, side);
        label.setText(word ? CHLanguage::getText(*word) : "");
    };
    write(*bottomResultLabel_, controller_->getMyChessColor());
    write(*topResultLabel_, opponentOf(controller_->getMyChessColor()));
}

/// The counter on the screen is that of the last side to have moved on this device.
void CHGamePlay::refreshCountersOfLastMover() {
    const PieceColor lastMover = opponentOf(controller_->getChessPhase());
    refreshCounters(isPlayedHere(lastMover) ? lastMover : controller_->getMyChessColor());
}

/// Those of the position itself, which are the same on either device: how often it has stood, and the count of the
/// side that has just moved, which is the one that a claim goes by.
void CHGamePlay::refreshCountersOfPosition() {
    refreshCounters(opponentOf(controller_->getChessPhase()));
}

void CHGamePlay::refreshCounters(PieceColor mover) {
    const int occurrences = controller_->getLastSoo() ? controller_->checkThreeFoldRepetiton() + 1 : 0;
    threeFoldLabel_->setText(std::to_string(occurrences) + "/3");
    fiftyMoveLabel_->setText(std::to_string(controller_->getFiftyMoveCount(mover)) + "/50");
}

} // namespace quarro
