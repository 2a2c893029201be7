/*
 * Shows one toggle for each style, marked with that style's pawn, and an OK button. The table of
 * choices ties each toggle's tag to its style, picture and place; the constructor builds the
 * toggles from it and languageStyle searches it when one is pressed. The style is thus already
 * stored when OK restarts the top menu.
 */
#include "game/app/shell/CHStylePopup.h"

#include <algorithm>
#include <array>

#include "game/app/shell/CHTopMenu.h"

namespace quarro {
namespace {

// These run one ahead of the styles: Classic is 1 here but 0 in CHStyle. A tag must go through the
// table of choices, not through a cast.
enum class Button { Ok = 0, Classic = 1, Paper = 2, Rabbit = 3 };

/// Both a tag and a z-order.
constexpr int pawnOnToggle = 5;

struct Choice {
    Button button;
    CHStyle style;
    std::string_view pawnFile; ///< Each toggle shows its own style's pawn, whichever style is current.
    Point centre;
};

constexpr auto choices = tableOf<CHStyle, Choice>({
    {Button::Classic, CHStyle::Classic, "classic/piece/b_pawn.png", {740, 1150}},
    {Button::Paper, CHStyle::Paper, "paper/piece/b_pawn.png", {340, 1150}},
    {Button::Rabbit, CHStyle::Rabbit, "rabbit/piece/b_pawn.png", {540, 900}},
});
// A row in the wrong place would give a style another's toggle, so the build stops unless row n
// holds style n.
static_assert(std::ranges::all_of(everyValueOf<CHStyle>,
                                  [](CHStyle style) { return choices[static_cast<int>(style)].style == style; }));

} // namespace

CHStylePopup::CHStylePopup() {
    addPanel();
    addTitle(textRegion::Style);

    Menu& menu = *addChild(Menu::create());
    const auto ok = ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, textRegion::Ok, 54, menuPressed);
    addButton(menu, ok, {540, 560}, Button::Ok);

    for (const Choice& choice : choices) {
        auto* toggle =
            addButton(menu, createToggleMenuItem("", 45, CHLanguage::getFont()), choice.centre, choice.button);
        Sprite* pawn = toggle->addChild(Sprite::create(choice.pawnFile), pawnOnToggle, pawnOnToggle);
        pawn->setPosition(toggle->size().centre());
        pawn->setScale(0.8F);
        // The popup opens with the current style's toggle selected.
        if (choice.style == getStyle()) toggles_.select(toggle);
    }
}

Ref<CheckToggle> CHStylePopup::createToggleMenuItem(std::string_view text, float fontSize, std::string font) {
    const auto caption = Label::create(text, fontSize, CHResource::getTextColor(), std::move(font));
    return CheckToggle::create(ResourceImageTag::Timer, caption, std::bind_front(&CHStylePopup::languageStyle, this));
}

void CHStylePopup::menuPressed(MenuItem* button) {
    if (button->tag<Button>() == Button::Ok) CHTopMenu::commandStart();
}

void CHStylePopup::languageStyle(MenuItem* toggle) {
    // When select returns false, the style and its setting stay untouched.
    if (!toggles_.select(static_cast<ToggleItem*>(toggle))) return;
    // The search always finds a row, since this handler is given only to toggles tagged from the
    // same table. A toggle without a row would make it read past the end.
    setStyle(std::ranges::find(choices, toggle->tag<Button>(), &Choice::button)->style);
}

} // namespace quarro
