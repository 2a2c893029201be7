#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Node::~Node() {
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Node::adopt(Node& child, int zOrder) {
    const Ref<Node> held(&child);
    child.detach();
    child.parent_ = this;
    child.zOrder_ = zOrder;
    children_.insert(std::ranges::upper_bound(children_, zOrder, {}, &Node::zOrder), held);
    if (!stage_) return;

    redraw();
    child.enter(*stage_);
    if (!inTransition_) child.finishTransition();
}

void Node::detach() {
    if (!parent_) return;
    Node* const parent = std::exchange(parent_, nullptr);
    std::erase(parent->children_, this);
    parent->redraw();
    exit();
}

void Node::removeFromParent() {
    if (!parent_) return;
    const Ref<Node> held(this);
    detach();
    stopSubtree();
    if (Engine* engine = Engine::active()) engine->stage().releaseLater(held);
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::setZOrder(Number zOrder) {
    zOrder_ = zOrder.value;
    if (!parent_) return;
    const Ref<Node> held(this);
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.insert(std::ranges::upper_bound(siblings, zOrder_, {}, &Node::zOrder), held);
    redraw();
}

Node* Node::findByTag(int tag) const {
    const auto child = std::ranges::find(children_, tag, &Node::tag_);
    return tag == noTag || child == children_.end() ? nullptr : child->get();
}

Node* Node::findByName(std::string_view name) const {
    const auto child = std::ranges::find(children_, name, &Node::name_);
    return child == children_.end() ? nullptr : child->get();
}

bool Node::isShown() const {
    return stage_ && visible_ && (!parent_ || parent_->isShown());
}

Transform Node::toParent() const {
    const Size extent = size();
    const Point pivot{anchor_.x * extent.width, anchor_.y * extent.height};
    const Point pivotInParent = placedByCorner_ ? position_ + pivot : position_;
    return Transform::translation(pivotInParent) * Transform::turnAndScale(rotation_, scale_) *
           Transform::translation(pivot * -1);
}

Transform Node::toDesignSpace() const {
    return parent_ ? parent_->toDesignSpace() * toParent() : toParent();
}

bool Node::covers(Point point) const {
    for (const Node* node = this; node; node = node->parent_) {
        if ((node == this || node->clips_) && !Rect{{}, node->size()}.contains(node->toLocal(point))) return false;
    }
    return true;
}

void Node::setTouchListener(TouchListener listener) {
    listener_ = std::make_shared<const TouchListener>(std::move(listener));
}

void Node::swallowTouches() {
    modal_ = true;
    setTouchListener({.began = [](Point) { return true; }, .swallows = true});
}

void Node::redraw() {
    if (stage_) stage_->markChanged();
}

} // namespace engine
