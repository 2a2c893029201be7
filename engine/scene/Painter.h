#pragma once

#include "engine/platform/Canvas.h"

namespace engine {

class Node;

/// Turns a tree of nodes into a frame. Each node draws on it in its own space.
class Painter {
public:
    static Frame record(const Node& root, const Rect& screen);

    void fill(const Rect& area, Color color);
    /// Stretches a picture over the area. A text takes the colour, an image only its alpha.
    void draw(const PicturePtr& picture, const Rect& area, Color color, const Transform& within = {});
    /// Stretches only the middle third of the image, each way.
    void drawNinePatch(const PicturePtr& picture, const Rect& area);

private:
    Painter(Frame& frame, const Transform& transform, const Rect& clip)
        : frame_(frame), transform_(transform), clip_(clip) {}

    void visit(const Node& node) const;

    Frame& frame_;
    Transform transform_;
    Rect clip_;
};

} // namespace engine
