#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A rectangle, as large as the screen unless told otherwise. It is placed by its bottom-left corner, but
/// turns and scales about its centre.
class Layer : public Node {
public:
    Layer();
    static Ref<Layer> create() { return make<Layer>(); }
};

class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color color) : color_(color) {}
    static Ref<ColorLayer> create(Color color) { return make<ColorLayer>(color); }
    static Ref<ColorLayer> create(Color color, Size size);

    Color color() const { return color_; }

protected:
    void draw(Painter& painter) const override;

private:
    Color color_;
};

/// The root of one screen.
class Scene : public Layer {
public:
    static Ref<Scene> create() { return make<Scene>(); }
    /// A scene whose one child is `layer`, under the given name.
    static Ref<Scene> create(const Ref<Node>& layer, std::string layerName = {});
};

} // namespace engine
