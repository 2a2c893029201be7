#include "game/lobby/panels/LobbyPanel.h"

namespace quarro {
namespace {

constexpr Point titleLeft{280, 1680};
/// Leaves a margin at the right edge of the screen like the icon's at the left.
constexpr float titleWidth = 740;

} // namespace

LobbyPanel::LobbyPanel(ResourceImageTag icon, std::string_view title) : ColorLayer(colors::white) {
    swallowTouches();
    place(makeSprite(ResourceImageTag::PanelBackground), screenCentre);
    place(makeSprite(icon), {160, 1680});
    title_ = addText(*this, title, 80, titleLeft, titleLeft.x + titleWidth);

    menu_ = addChild(Menu::create());
    addCloseButton(*menu_, [this] { removeFromParent(); });
}

void LobbyPanel::wrapTitle() {
    title_->setBox({titleWidth, 400}, TextAlign::Left, VerticalAlign::Centre);
}

void LobbyPanel::addListButton(ResourceImageTag icon, ButtonAction action) {
    addIconButton(*menu_, icon, {160, 150}, std::move(action));
}

} // namespace quarro
