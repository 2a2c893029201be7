#include "game/lobby/panels/LobbyPanel.h"

namespace quarro {

LobbyPanel::LobbyPanel(ResourceImageTag icon, std::string_view title) : ColorLayer(colors::white) {
    swallowTouches();
    place(makeSprite(ResourceImageTag::PanelBackground), screenCentre);
    place(makeSprite(icon), {160, 1680});

    constexpr Point titleLeft{280, 1680};
    title_ = place(makeLabel(title, 80), titleLeft);
    title_->setAnchor(anchors::left);
    title_->setBox({screenSize.width - titleLeft.x, 400}, TextAlign::Left, VerticalAlign::Centre);

    menu_ = addChild(Menu::create());
    addCloseButton(*menu_, [this] { removeFromParent(); });
}

void LobbyPanel::addListButton(ResourceImageTag icon, ButtonAction action) {
    addIconButton(*menu_, icon, {160, 150}, std::move(action));
}

} // namespace quarro
