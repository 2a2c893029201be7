#include "engine/scene/Layer.h"

#include "engine/Engine.h"
#include "engine/scene/Painter.h"

namespace engine {

Layer::Layer() {
    placeByCorner();
    setAnchor(anchors::centre);
    if (const Engine* engine = Engine::active()) setSize(engine->designSize());
}

Ref<ColorLayer> ColorLayer::create(Color color, Size size) {
    auto layer = create(color);
    layer->setSize(size);
    return layer;
}

void ColorLayer::draw(Painter& painter) const {
    painter.fill({{}, size()}, color_);
}

Ref<Scene> Scene::create(const Ref<Node>& layer, std::string layerName) {
    auto scene = create();
    scene->addChild(layer)->setName(std::move(layerName));
    return scene;
}

} // namespace engine
