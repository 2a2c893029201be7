// The menu behind the Menu button, and saving the game.

#include "game/app/bridge/CHCommon.h"
#include "game/play/CHGamePlay.h"
#include "game/play/SaveNamePopup.h"

namespace quarro {
namespace {

constexpr float captionSize = 54;

} // namespace

// Draw and Exit share the height 1200 because they take turns: gameFinish hides the one and shows
// the other. Showing both at once would stack them on the same spot.
void CHGamePlay::createMenuItem() {
    buildMenu({.image = ResourceImageTag::MediumButton,
               .undo = 1400,
               .draw = 1200,
               .exit = 1200,
               .save = 1000,
               .cancel = 500});
}

// Builds the whole menu once, hidden; openMenu and closeMenu only switch its visibility. The
// layout gives each button's height, and all buttons are centred horizontally.
void CHGamePlay::buildMenu(const MenuLayout& layout) {
    menuLayer_ = addChild(Layer::create(), GamePopup::Menu, GamePopup::Menu);
    menuLayer_->setVisible(false);
    Sprite* panel = menuLayer_->place(makeSprite(ResourceImageTag::PopupPanel), screenCentre);
    // The open menu hides the board, so a touch on its panel must not reach the pieces under it.
    panel->setTouchListener(
        {.began = [panel](Point touch) { return panel->isShown() && panel->covers(touch); }, .swallows = true});
    menuButtons_ = menuLayer_->addChild(Menu::create());

    // The turn is checked when the button is pressed, not when the menu opens, since a move may
    // still be on its way. A press at the wrong moment just closes the menu.
    undoItem_ = addMenuItem(layout.image, textRegion::Undo, layout.undo, [this] {
        if (isBetweenTurns()) undoFunc();
    });
    drawItem_ = addMenuItem(layout.image, textRegion::Draw, layout.draw, [this] { onDrawMenuPressed(); });
    exitItem_ = addMenuItem(layout.image, textRegion::ExitGame, layout.exit,
                            [this] { ask(GamePopup::AskQuit, CHLanguage::getText(textRegion::AskQuit)); });
    // Save bypasses addMenuItem, which would close the menu after every press. savePressed closes
    // it only when there is something to save.
    const auto save = [this](MenuItem*) { savePressed(); };
    saveItem_ = menuButtons_->place(ZemMenuItem::createWithCaption(layout.image, textRegion::Save, captionSize, save),
                                    {screenCentre.x, layout.save});
    // Hidden buttons keep their places. Until they are shown, Cancel is the only one visible.
    for (ZemMenuItem* item : {undoItem_, drawItem_, exitItem_, saveItem_}) item->setVisible(false);

    // The empty action is enough, as addMenuItem closes the menu after it.
    addMenuItem(ResourceImageTag::SmallButton, textRegion::Cancel, layout.cancel, [] {});
}

ZemMenuItem* CHGamePlay::addMenuItem(ResourceImageTag image, textRegion text, float y, std::function<void()> action) {
    const auto pressed = [this, action = std::move(action)](MenuItem*) {
        action();
        closeMenu();
    };
    return menuButtons_->place(ZemMenuItem::createWithCaption(image, text, captionSize, pressed), {screenCentre.x, y});
}

void CHGamePlay::openMenu() {
    menuLayer_->setVisible(true);
    menuButton_->setEnabled(false);
}

void CHGamePlay::closeMenu() {
    menuLayer_->setVisible(false);
    menuButton_->setEnabled(true);
}

// Without a move there is no record to save, so the press does nothing and the menu stays open.
void CHGamePlay::savePressed() {
    if (!controller_->getLastSoo()) return;
    showPopup(GamePopup::SaveName, createSaveNamePopup(this));
    closeMenu();
}

void CHGamePlay::onInputTextChanged(CHInputPopup* popup, const std::string& text) {
    checkSaveName(*popup, text);
}

// The names are passed with White's first: if the local colour is Black, opponentName_ goes before
// playerName_. The initial time is passed in whole seconds, so 600000 ms becomes 600.
void CHGamePlay::onInputPositiveClick(CHInputPopup* popup, const std::string& text) {
    const bool white = controller_->getMyChessColor() == PieceColor::White;
    const bool saved = CHCommon::saveChessfile(
        controller_->getSooToSave(), text, static_cast<int>(controller_->getInitTimeMS() / 1000),
        white ? playerName_ : opponentName_, white ? opponentName_ : playerName_);
    concludeSaving(*popup, saved);
    if (saved) showResult(GamePopup::Saved, textRegion::FileSaved);
}

void CHGamePlay::onInputNegativeClick(CHInputPopup* popup) {
    popup->removeFromParent();
}

} // namespace quarro
