// The review's screen, its bar of buttons, and the loading of a game.

#include "game/play/review/CHReview.h"

#include "engine/Engine.h"
#include "game/app/bridge/CHCommon.h"
#include "game/play/ClockDisplay.h"

namespace quarro {
namespace {

// These are the tags by which menuPressed tells the buttons apart.
enum class Button { Forward = 0, Back = 1, Exit = 2, List = 3, More = 4, ResumeOffline = 5, ResumeBluetooth = 6 };

constexpr float captionRoom = 960;

// Gives nothing for a result without a line of its own, such as None, and setResultText then
// empties the label.
std::optional<textRegion> resultText(chessResult result) {
    switch (result) {
    case chessResult::BlackInCheck: return textRegion::BlackInCheck;
    case chessResult::WhiteMates: return textRegion::WhiteWinsCheckmate;
    case chessResult::WhiteWinsOnTime: return textRegion::WhiteWinsTimeout;
    case chessResult::WhiteInCheck: return textRegion::WhiteInCheck;
    case chessResult::BlackMates: return textRegion::BlackWinsCheckmate;
    case chessResult::BlackWinsOnTime: return textRegion::BlackWinsTimeout;
    case chessResult::Stalemate: return textRegion::DrawStalemate;
    case chessResult::ThreefoldDraw: return textRegion::DrawThreefold;
    case chessResult::FiftyMoveDraw: return textRegion::DrawFiftyMove;
    case chessResult::AgreedDraw: return textRegion::DrawAgreement;
    default: return std::nullopt;
    }
}

} // namespace

// The labels must exist before a game can be shown, because showGame and showStateAfter write to
// them without a null check.
CHReview::CHReview() : ColorLayer(colors::clear) {
    createBaseBackground();
    createNameLabel();
    createAlarmClock();
    openChooser();
}

Ref<Scene> CHReview::createScene() {
    return Scene::create(create());
}

Ref<Scene> CHReview::createSceneWithSoo(const Array<CHSoo>& moves, std::string_view whiteName,
                                        std::string_view blackName, int seconds) {
    const auto review = create();
    // The constructor has opened the list of saved games, and this call takes it away again.
    review->loadFromInternet(moves, whiteName, blackName, seconds);
    return Scene::create(review);
}

void CHReview::onEnter() {
    CHNative::trackerScreenView("Review");
}

void CHReview::createBaseBackground() {
    place(makeSprite(ResourceImageTag::BoardBackground), screenCentre, Depth::Background);
    resultLabel_ = place(makeLabel("", 48, colors::white), {540, 1547}, Depth::Captions);
    savedTimeLabel_ = place(makeLabel("", 48, colors::white), {540, 517}, Depth::Captions);
    resultLabel_->setMaxWidth(captionRoom);
    savedTimeLabel_->setMaxWidth(captionRoom);

    using enum ResourceImageTag;
    const MenuCallback pressed = std::bind_front(&CHReview::menuPressed, this);
    const auto arrow = [&](ResourceImageTag image) { return ZemMenuItem::create(makeSprite(image), pressed); };
    const auto word = [&](textRegion text) { return ZemMenuItem::createWithCaption(MediumButton, text, 48, pressed); };
    const auto phrase = [&](textRegion text) { return ZemMenuItem::createWithCaption(SmallButton, text, 36, pressed); };

    // Both rows of buttons are children of this layer, so slideBar moves them together by moving
    // the layer.
    bottomMenuLayer_ = addChild(Layer::create(), Depth::Bar);
    Menu& menu = *bottomMenuLayer_->addChild(Menu::create());
    addButton(menu, word(textRegion::List), {156, 100}, Button::List);
    addButton(menu, arrow(BackwardButton), {412, 100}, Button::Back);
    addButton(menu, arrow(ForwardButton), {668, 100}, Button::Forward);
    moreLabel_ = addButton(menu, word(textRegion::More), {924, 100}, Button::More)->caption();

    // Below the screen until the bar is raised, and hidden there, since the buttons' top edges would show.
    secondRow_ = bottomMenuLayer_->addChild(Menu::create());
    secondRow_->setVisible(false);
    // The raised layer stands 150 higher, which brings this row from -50 to 100, where the first
    // row was, and the first row from 100 to 250.
    addButton(*secondRow_, phrase(textRegion::ResumeOffline), {156, -50}, Button::ResumeOffline);
    addButton(*secondRow_, phrase(textRegion::ResumeBluetooth), {412, -50}, Button::ResumeBluetooth);
    addButton(*secondRow_, word(textRegion::Exit), {924, -50}, Button::Exit);
}

void CHReview::createNameLabel() {
    whiteNameLabel_ = place(createPlayerNameLabel("", bottomNameRoom), bottomNamePlace, Depth::ClocksAndNames);
    blackNameLabel_ = place(createPlayerNameLabel("", topNameRoom), topNamePlace, Depth::ClocksAndNames);
}

void CHReview::createAlarmClock() {
    // Both clocks stand at the bottom here, white's in the large size and black's smaller below
    // it.
    whiteTimeLabel_ = place(createMainClockLabel(), bottomClockPlace, Depth::ClocksAndNames);
    blackTimeLabel_ = place(createSubClockLabel(), bottomSubClockPlace, Depth::ClocksAndNames);
}

void CHReview::createBasePiece() {
    // The same controller serves one game after another, so the old pieces are cleared before a
    // new set is put up.
    controller_->clearPiece();
    controller_->putStartingPieces([this](const Ref<CHPiece>& piece) { addChild(piece, Depth::Pieces); });
}

LoadStatus CHReview::loadSaveFile(std::string_view name) {
    Array<CHSoo> moves;
    int seconds = 0;
    const ChessPlayInfo info = CHCommon::loadChessfile(moves, name, seconds);
    // The file is read into local variables, and the screen is touched only after success. That is
    // how a failed load leaves the earlier game in place.
    if (info.status == LoadStatus::Read) showGame(std::move(moves), info, seconds);
    return info.status;
}

void CHReview::loadFromInternet(const Array<CHSoo>& moves, std::string_view whiteName, std::string_view blackName,
                                int seconds) {
    // The list is cut to its playable part before it is stored, because forwardSoo takes the piece
    // on the starting square without checking that there is one.
    showGame(CHController::playableMoves(moves), {std::string(whiteName), std::string(blackName)}, seconds);
    // The chooser may have been closed already, and then there is nothing to remove.
    if (Node* chooser = childByTag(Popup::Chooser)) chooser->removeFromParent();
}

void CHReview::showGame(Array<CHSoo> moves, const ChessPlayInfo& info, int seconds) {
    sooArray_ = std::move(moves);
    // Index -1 stands for the starting position, with no move on the board yet.
    currentIndex_ = -1;
    // The limit has to be set before showStateAfter runs below, which reads it back for both
    // clocks. Widening to 64 bits before multiplying keeps the product from overflowing an int,
    // which would happen from 2,147,484 seconds on.
    controller_->setInitTimeMS(std::int64_t{seconds} * 1000);
    createBasePiece();

    whiteNameLabel_->setText(info.whiteName);
    blackNameLabel_->setText(info.blackName);
    savedTimeLabel_->setText(info.savedTime);
    showStateAfter(nullptr);
}

void CHReview::showStateAfter(const CHSoo* soo) {
    const std::int64_t limit = controller_->getInitTimeMS();
    // Before the first move there is no recorded time, so both clocks show the full limit.
    const ClockTexts clocks = soo ? clockTexts(soo->getWhiteTimeMS(), soo->getBlackTimeMS()) : clockTexts(limit, limit);
    whiteTimeLabel_->setText(clocks.white);
    blackTimeLabel_->setText(clocks.black);
    setResultText(soo ? soo->getChessResult() : chessResult::None);
}

void CHReview::setResultText(chessResult result) {
    const auto text = resultText(result);
    resultLabel_->setText(text ? CHLanguage::getText(*text) : "");
}

void CHReview::menuPressed(MenuItem* button) {
    // A step changes the grid at once but leaves promotion to its animation. Presses in between,
    // even of Exit, are dropped until endMoveFunc opens the input again.
    if (!inputEnabled_) return;
    switch (button->tag<Button>()) {
    case Button::Forward:
        // The index is raised first, so that it names the move being put on the board. With three
        // moves it goes from -1 through 0 and 1 to 2, and further presses do nothing.
        if (currentIndex_ < lastIndex()) forwardSoo(*sooAt(++currentIndex_));
        break;
    case Button::Back:
        if (currentIndex_ < 0) break;
        // The index is lowered only after the step, since backwardSoo reads currentIndex_ - 1 to
        // find the state to show.
        backwardSoo(*sooAt(currentIndex_));
        --currentIndex_;
        break;
    case Button::Exit: stage().popScene(); break;
    case Button::List: openChooser(); break;
    case Button::More: slideBar(); break;
    case Button::ResumeOffline: askToResume(Popup::AskResumeOffline, textRegion::AskResumeOffline); break;
    case Button::ResumeBluetooth: askToResume(Popup::AskResumeBluetooth, textRegion::AskResumeBluetooth); break;
    }
}

void CHReview::slideBar() {
    using namespace actions;
    // A bar that is still sliding down has a y above 0 and would count as raised, so presses
    // during the slide are ignored.
    if (bottomMenuLayer_->hasActions()) return;
    const bool raised = bottomMenuLayer_->position().y > 0;
    moreLabel_->setText(CHLanguage::getText(raised ? textRegion::More : textRegion::Less));
    // The row must be visible while it slides, in either direction. The call at the end hides it
    // again if the bar went down.
    secondRow_->setVisible(true);
    bottomMenuLayer_->runAction(sequence(moveTo(200ms, raised ? Point{0, 0} : Point{0, 150}),
                                         call([this, raised] { secondRow_->setVisible(!raised); })));
}

} // namespace quarro
