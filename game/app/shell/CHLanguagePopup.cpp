/*
 * Lets the player browse the languages and apply one. The choice lives in language_, which starts
 * as the current language; the arrow buttons move it and rewrite the label, and only OK hands it
 * to CHLanguage. A second page with thanks to the translators is built at once but kept hidden,
 * and showThanks switches between it and the main menu.
 */
#include "game/app/shell/CHLanguagePopup.h"

#include <array>

#include "game/app/shell/CHTopMenu.h"

namespace quarro {
namespace {

enum class Button { Ok = 0, Thanks = 1, CloseThanks = 2, Previous = 3, Next = 4 };

/// Each language as the chooser names it.
constexpr auto languageNames = tableOf<lang, std::string_view>({
    "한국어",
    "English",
    "Русский",
    "Español",
    "Português",
    "বাংলা (*)",
    "Polski (*)",
});

} // namespace

CHLanguagePopup::CHLanguagePopup() {
    addPanel();
    addTitle(textRegion::Language);

    menu_ = addChild(Menu::create());
    addButton(*menu_, makeButton(CHLanguage::getText(textRegion::Ok)), {540, 560}, Button::Ok);
    addButton(*menu_, makeButton(CHLanguage::getText(textRegion::Thanks), ResourceImageTag::WideButton), {740, 1210},
              Button::Thanks);
    addButton(*menu_, makeButton("<"), {240, 1000}, Button::Previous);
    addButton(*menu_, makeButton(">"), {840, 1000}, Button::Next);

    nameLabel_ = place(makeLabel("", 54), {540, 1000});
    // The label was created empty, so this has to follow its creation.
    refreshSelectedLabel();

    thanksPage_ = place(createThanksLayer(), {50, 50}, 999);
    showThanks(false);
}

Ref<ZemMenuItem> CHLanguagePopup::makeButton(std::string_view caption, ResourceImageTag image) {
    return ZemMenuItem::createWithCaption(image, caption, 54, std::bind_front(&CHLanguagePopup::menuPressed, this));
}

Ref<Layer> CHLanguagePopup::createThanksLayer() {
    const auto page = ColorLayer::create(colors::white, {980, 1820});

    Label* heading = page->place(makeLabel(textRegion::ThanksToTranslators, 60, colors::black), {490, 1660});
    heading->setAlign(TextAlign::Centre);
    heading->setMaxWidth(920);

    Label* credits = page->place(makeLabel(textRegion::TranslatorCredits, 48, colors::black), {490, 1460});
    credits->setBox({762, 1500}, TextAlign::Left, VerticalAlign::Top);
    credits->setAnchor(anchors::top);

    // Set back by the page's margin, so that its button stands at a screen position.
    Menu* menu = page->place(Menu::create(), {-50, -50});
    // The page at 50 and the menu at -50 cancel out, so 540 is also the button's x on the screen.
    addButton(*menu, makeButton(CHLanguage::getText(textRegion::Ok)), {540, 250}, Button::CloseThanks);
    return page;
}

void CHLanguagePopup::menuPressed(MenuItem* button) {
    switch (button->tag<Button>()) {
    case Button::Ok:
        // Comes before the restart, because the new top menu takes its texts while it is being
        // built.
        CHLanguage::setLanguage(language_);
        CHTopMenu::commandStart();
        break;
    case Button::Thanks: showThanks(true); break;
    case Button::CloseThanks: showThanks(false); break;
    case Button::Previous: step(-1); break;
    case Button::Next: step(1); break;
    }
}

void CHLanguagePopup::step(int distance) {
    // Adding the count keeps the left side of % from going negative. With seven languages, a step
    // back from 0 gives (0 - 1 + 7) % 7 = 6, the last one, and a step on from 6 gives 14 % 7 = 0.
    language_ = static_cast<lang>((static_cast<int>(language_) + distance + languageCount) % languageCount);
    refreshSelectedLabel();
}

void CHLanguagePopup::refreshSelectedLabel() {
    nameLabel_->setText(languageNames[static_cast<std::size_t>(language_)]);
}

// The menu beneath is switched off while the page shows, so that a tap on the page cannot reach
// its buttons. The page's OK sits in a menu of its own and still works.
void CHLanguagePopup::showThanks(bool shown) {
    thanksPage_->setVisible(shown);
    menu_->setEnabled(!shown);
}

} // namespace quarro
