/*
 * Provides the touch-swallowing black layer on which popups are built, with helpers that place a
 * panel and a heading at fixed spots.
 */
#include "game/app/kit/ModalLayer.h"

#include "engine/Engine.h"

namespace quarro {

ModalLayer::ModalLayer(std::uint8_t dimming) : ColorLayer(colors::black.withAlpha(dimming)) {
    swallowTouches();
}

Sprite* ModalLayer::addPanel(ResourceImageTag image) {
    return place(makeSprite(image), screenCentre);
}

Label* ModalLayer::addTitle(textRegion text) {
    Label* title = place(makeLabel(text, 64), {540, 1410});
    title->setMaxWidth(800);
    return title;
}

void ModalLayer::showOverScene(Number zOrder) {
    // The scene gets a counted reference of its own to the layer.
    if (Scene* scene = stage().runningScene()) scene->addChild(Ref(this), zOrder);
}

} // namespace quarro
