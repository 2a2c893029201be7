#include "engine/scene/Painter.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Frame Painter::record(const Node& root, const Rect& screen) {
    Frame frame;
    Painter(frame, {}, screen).visit(root);
    return frame;
}

void Painter::visit(const Node& node) const {
    if (!node.isVisible() || node.scale() == 0) return;

    Painter inner(frame_, transform_ * node.toParent(), clip_);
    if (node.clips_) inner.clip_ = clip_.intersection(inner.transform_.apply(Rect{{}, node.size()}));

    const auto& children = node.children();
    const auto firstInFront = std::ranges::lower_bound(children, 0, {}, &Node::zOrder);
    const auto visitChild = [&inner](const Ref<Node>& child) { inner.visit(*child); };
    std::for_each(children.begin(), firstInFront, visitChild);
    node.draw(inner);
    std::for_each(firstInFront, children.end(), visitChild);
}

void Painter::fill(const Rect& area, Color color) {
    draw(nullptr, area, color);
}

void Painter::draw(const PicturePtr& picture, const Rect& area, Color color, const Transform& within) {
    if (color.alpha > 0 && !area.isEmpty()) frame_.push_back({picture, area, color, false, transform_ * within, clip_});
}

void Painter::drawNinePatch(const PicturePtr& picture, const Rect& area) {
    if (!area.isEmpty()) frame_.push_back({picture, area, colors::white, true, transform_, clip_});
}

} // namespace engine
