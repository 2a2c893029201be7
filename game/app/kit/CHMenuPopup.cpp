/*
 * Shows a panel with a Cancel button and a column of entries that is laid out anew whenever one is
 * added. The entries live in `entries_`, while the buttons made from them are children of
 * `container_`, apart from Cancel, so that they can be thrown away together.
 */
#include "game/app/kit/CHMenuPopup.h"

namespace quarro {
namespace {

constexpr int sceneZOrder = 999999;

Ref<ZemMenuItem> makeButton(std::string_view text, ResourceImageTag image, MenuCallback callback) {
    return ZemMenuItem::createWithLabel(text, CHLanguage::getFont(), CHResource::getTextColor(), makeSprite(image),
                                        std::move(callback));
}

} // namespace

CHMenuPopup::CHMenuPopup() {
    addPanel();
    const auto cancel = makeButton(CHLanguage::getText(textRegion::Cancel), ResourceImageTag::WideButton,
                                   [this](MenuItem*) { removeFromParent(); });
    addChild(Menu::create())->place(cancel, {540, 480});
    container_ = addChild(Layer::create());
}

// With no running scene the popup is still returned, but belongs to no parent yet.
Ref<CHMenuPopup> CHMenuPopup::createAndshow() {
    auto popup = create();
    popup->showOverScene(sceneZOrder);
    return popup;
}

CHMenuPopup* CHMenuPopup::addMenu(std::string name, MenuCallback action) {
    entries_.push_back({std::move(name), std::move(action)});
    refreshMenuItem();
    return this;
}

void CHMenuPopup::refreshMenuItem() {
    container_->removeAllChildren();
    if (entries_.empty()) return;

    constexpr int columnHeight = 960;
    constexpr int columnCentre = 1080;
    // Spacing shrinks as entries are added, with the column kept centred on 1080. Three entries
    // give 2 gaps, a spacing of 960 / 4 = 240 and a bottom of 840, so the rows lie at 1320, 1080
    // and 840. A single entry lies at 1080.
    const int gaps = static_cast<int>(entries_.size()) - 1;
    const int spacing = columnHeight / (gaps + 2);
    const int bottom = columnCentre - gaps * spacing / 2;

    Menu* menu = container_->addChild(Menu::create());
    int y = bottom + gaps * spacing;
    for (const CHMenuInfo& entry : entries_) {
        // The action is copied into the button and runs while the popup is still in its scene. An
        // empty action just closes.
        const auto choose = [this, action = entry.action](MenuItem* button) {
            if (action) action(button);
            removeFromParent();
        };
        menu->place(makeButton(entry.name, ResourceImageTag::BlankFrame, choose), {540, static_cast<float>(y)});
        y -= spacing;
    }
}

} // namespace quarro
