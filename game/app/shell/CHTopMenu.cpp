/*
 * Builds the root screen and leads from it to the games, the saved games and the two choosers.
 * Every button calls menuPressed, which decides by the button's tag: game screens are pushed over
 * the menu, while the choosers are added to it as layers. A chooser's OK ends in commandStart,
 * which replaces the whole scene, so a new language or style takes effect by building everything
 * again. The quit question is a popup that answers through the delegate methods at the end.
 */
#include "game/app/shell/CHTopMenu.h"

#include "engine/Engine.h"
#include "engine/widgets/ParticleEffect.h"
#include "game/app/bridge/CHCommon.h"
#include "game/app/kit/BackKeyHandler.h"
#include "game/app/shell/CHLanguagePopup.h"
#include "game/app/shell/CHStylePopup.h"
#include "game/btplay/CHGamePlayBluetooth.h"
#include "game/play/CHGamePlayNormal.h"
#include "game/play/review/CHReview.h"

namespace quarro {
namespace {

// The numbers serve only as tags, so they must differ but may leave gaps.
enum class Button { Offline = 0, Bluetooth = 1, Internet = 2, Review = 4, Language = 5, Style = 6, MoreGames = 9 };

/// Each is both a tag and a z-order.
enum class Overlay { Sparkles = 999, Chooser = 10000, QuitQuestion = 99999 };

// createScene gives the layer this name and commandShowExit finds it by the same one, which is how
// it tells the top menu from other screens.
constexpr const char* layerName = "top";
constexpr Point moreGamesCentre{540, 1780};

// The caption is a child of the item at z-order 1.
Ref<CHMenuItem> makeTextButton(Size size, ResourceImageTag picture, const Ref<Label>& label, MenuCallback callback) {
    auto item = CHMenuItem::create(size, picture, std::move(callback));
    addCaption(*item, label, 1);
    return item;
}

} // namespace

CHTopMenu::CHTopMenu() : ColorLayer(colors::white) {
    // Both must run before the first sprite or label is made, since those follow the current style
    // and language. Without the second, a fresh start would be in paper whatever was stored.
    CHLanguage::initLanguage();
    CHStylePopup::initStyle();

    place(makeSprite(ResourceImageTag::TitleBackground), screenCentre);
    place(makeLabel(textRegion::Title, 120), {540, 1540}, 1)->setAlign(TextAlign::Centre);
    addButtons();

    using namespace actions;
    // The delay comes first in the sequence, so the first sparkle appears 30 seconds after the
    // menu is built.
    runAction(repeatForever(sequence(delay(30s), call([this] { sparkle(); }))));
}

Ref<Scene> CHTopMenu::createScene() {
    return Scene::create(create(), layerName);
}

void CHTopMenu::commandStart() {
    stage().replaceScene(createScene());
}

// With another screen running, the request becomes a step back, passed to each direct child of the
// scene that is a BackKeyHandler. With no scene at all, nothing happens.
void CHTopMenu::commandShowExit() {
    const Scene* scene = stage().runningScene();
    if (!scene) return;
    if (auto* topMenu = scene->childByName<CHTopMenu>(layerName)) return topMenu->showExitPopup();
    // A copy, since going back may change the scene.
    for (const auto& child : Array<Node>(scene->children())) {
        if (auto* layer = dynamic_cast<BackKeyHandler*>(child.get())) layer->onBackKey();
    }
}

Ref<CHMenuItem> CHTopMenu::createMenuItem(textRegion text, MenuCallback callback) {
    return makeTextButton({1020, 150}, ResourceImageTag::LargeButton, makeLabel(text, 80), std::move(callback));
}

void CHTopMenu::addButtons() {
    // One handler serves all the buttons, so each needs its own tag below.
    const MenuCallback pressed = std::bind_front(&CHTopMenu::menuPressed, this);
    const auto settingButton = [&](textRegion text) {
        return makeTextButton({400, 150}, ResourceImageTag::LanguageIcon, makeLabel(text, 70), pressed);
    };

    Menu& menu = *addChild(Menu::create());
    addButton(menu, createMenuItem(textRegion::OfflineGame, pressed), {540, 777}, Button::Offline);
    addButton(menu, createMenuItem(textRegion::BluetoothGame, pressed), {540, 597}, Button::Bluetooth);
    addButton(menu, createMenuItem(textRegion::InternetGame, pressed), {540, 417}, Button::Internet);
    addButton(menu, createMenuItem(textRegion::ReviewSavedGames, pressed), {540, 237}, Button::Review);
    addButton(menu, settingButton(textRegion::Language), {840, 1780}, Button::Language);
    addButton(menu, settingButton(textRegion::Style), {240, 1780}, Button::Style);
    addButton(menu, CHMenuItem::create({140, 140}, ResourceImageTag::RoundButton, pressed), moreGamesCentre,
              Button::MoreGames);
}

// greetServer asks for the advertisement settings each time, but for the version only once, as it
// sets a flag on the first call.
void CHTopMenu::onEnter() {
    CHNative::trackerScreenView("Top Menu");
    greetServer();
}

void CHTopMenu::menuPressed(MenuItem* button) {
    switch (button->tag<Button>()) {
    case Button::Offline: open(CHGamePlayNormal::createScene); break;
    case Button::Bluetooth: open([] { return CHGamePlayBluetooth::createSetupScene(); }); break;
    // This one may not open at once: until the version is confirmed, a tap asks the server again
    // and the screen follows only a good answer.
    case Button::Internet: openInternetGame(); break;
    case Button::Review: open(CHReview::createScene); break;
    case Button::Language: addChild(CHLanguagePopup::create(), Overlay::Chooser, Overlay::Chooser); break;
    case Button::Style: addChild(CHStylePopup::create(), Overlay::Chooser, Overlay::Chooser); break;
    case Button::MoreGames: CHNative::openWeb(Engine::current().option("more-games")); break;
    }
}

// Takes a function rather than a finished scene, so that the screen is built only once it is
// wanted, after the call for the advertisement. The scene is pushed, not replaced, which keeps the
// top menu beneath it.
void CHTopMenu::open(const std::function<Ref<Scene>()>& createScreen) {
    CHCommon::showInterAd();
    stage().pushScene(createScreen());
}

void CHTopMenu::sparkle() {
    // If the effect cannot be created, this round is skipped and the next comes 30 seconds later.
    if (const auto effect = ParticleEffect::create("image/particleSpread.plist")) {
        place(effect, moreGamesCentre, Overlay::Sparkles)->setTag(Overlay::Sparkles);
    }
}

// The menu passes itself as the delegate, so yes arrives in onPositiveClick and no in
// onNegativeClick.
void CHTopMenu::showExitPopup() {
    addChild(CHPopup::createYesNoPopup(CHLanguage::getText(textRegion::AskQuit), this), Overlay::QuitQuestion,
             Overlay::QuitQuestion);
}

// Ends the stage, and the popup needs no removal first.
void CHTopMenu::onPositiveClick(CHPopup* /*popup*/) {
    stage().end();
}

// Only the question goes; the menu beneath stays as it was.
void CHTopMenu::onNegativeClick(CHPopup* popup) {
    popup->removeFromParent();
}

} // namespace quarro
