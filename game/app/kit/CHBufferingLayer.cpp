#include "game/app/kit/CHBufferingLayer.h"

#include "engine/Engine.h"

namespace quarro {
namespace {

constexpr int sceneZOrder = 999;

/// Only observed, since its scene may go away without a `hide`.
Weak<CHBufferingLayer>& showedLayer() {
    return shared<Weak<CHBufferingLayer>>();
}

} // namespace

CHBufferingLayer::CHBufferingLayer() : ModalLayer(/*dimming=*/150) {
    addPanel(ResourceImageTag::LoadingCircle)->runAction(actions::repeatForever(actions::rotateBy(1s, 180)));
}

void CHBufferingLayer::show() {
    const CHBufferingLayer* shown = showedLayer().get();
    if (shown && shown->parent() && shown->parent() == stage().runningScene()) return;

    // One that stayed behind in another scene blocks nothing here.
    hide();
    if (!stage().runningScene()) return;
    const auto layer = create();
    layer->showOverScene(sceneZOrder);
    showedLayer() = layer.get();
}

void CHBufferingLayer::hide() {
    if (CHBufferingLayer* shown = std::exchange(showedLayer(), {}).get()) shown->removeFromParent();
}

} // namespace quarro
