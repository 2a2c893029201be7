#include "game/app/shell/CHStylePopup.h"

#include <array>

#include "game/app/shell/CHTopMenu.h"

namespace quarro {
namespace {

struct Choice {
    CHStyle style;
    std::string_view pawnFile; ///< Each toggle shows its own style's pawn, whichever style is current.
    Point centre;
};

constexpr std::array choices{
    Choice{CHStyle::Classic, "classic/piece/b_pawn.png", {740, 1150}},
    Choice{CHStyle::Paper, "paper/piece/b_pawn.png", {340, 1150}},
    Choice{CHStyle::Rabbit, "rabbit/piece/b_pawn.png", {540, 900}},
};

} // namespace

CHStylePopup::CHStylePopup() {
    addPanel();
    addTitle(textRegion::Style);

    Menu* menu = addChild(Menu::create());
    const auto close = [](MenuItem*) { CHTopMenu::commandStart(); };
    menu->place(ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, textRegion::Ok, 54, close), {540, 560});

    for (const Choice& choice : choices) {
        CheckToggle* toggle = menu->place(createToggleMenuItem(choice.style, choice.pawnFile), choice.centre);
        if (choice.style == getStyle()) toggles_.select(toggle);
    }
}

Ref<CheckToggle> CHStylePopup::createToggleMenuItem(CHStyle style, std::string_view pawnFile) {
    auto toggle = CheckToggle::create(ResourceImageTag::Timer, makeLabel("", 45), [this, style](MenuItem* pressed) {
        languageStyle(style, static_cast<ToggleItem*>(pressed));
    });
    toggle->place(Sprite::create(pawnFile), toggle->size().centre(), 5)->setScale(0.8F);
    return toggle;
}

void CHStylePopup::languageStyle(CHStyle style, ToggleItem* toggle) {
    if (toggles_.select(toggle)) setStyle(style);
}

} // namespace quarro
