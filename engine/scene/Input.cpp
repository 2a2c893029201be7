#include "engine/scene/Input.h"

#include <algorithm>

#include "engine/scene/Stage.h"

namespace engine {

void Input::touch(TouchPhase phase, Point point, int presses) {
    if (phase == TouchPhase::Began) return beginTouch(point, presses);

    const std::vector<Claim> claims = phase == TouchPhase::Moved ? claims_ : std::exchange(claims_, {});
    for (const auto& [weakNode, listener] : claims) {
        const Ref<Node> node = weakNode.get();
        if (!node || !node->isOnStage()) continue;
        if (phase == TouchPhase::Moved && listener->moved) listener->moved(point);
        if (phase == TouchPhase::Ended && listener->ended) listener->ended(point);
        if (phase == TouchPhase::Cancelled && listener->cancelled) listener->cancelled();
    }
}

void Input::cancelTouch() {
    touch(TouchPhase::Cancelled, {});
}

void Input::beginTouch(Point point, int presses) {
    cancelTouch();
    const Array<Node> listeners = listenersAt(point);
    // The second press of a double click is meant for what the first one pressed. If that opened or closed a screen
    // or a popup, or showed something under the pointer, the second would land on what has just come there, unseen.
    Press press{stage_.runningScene(), {}};
    for (const auto& node : listeners) {
        if (node->isShown() && (node->modal_ || node->covers(point))) press.under.emplace_back(node.get());
    }
    if (presses > 1 && !press.isLike(lastPress_)) return;
    lastPress_ = std::move(press);

    if (const TextField* field = focus(); field && !field->covers(point)) setFocus(nullptr);
    for (const auto& node : listeners) {
        const auto listener = node->listener_;
        if (!node->isOnStage() || !listener->began(point)) continue;
        claims_.push_back({node.get(), listener});
        if (listener->swallows) break;
    }
}

bool Input::Press::isLike(const Press& other) const {
    return scene.get() == other.scene.get() &&
           std::ranges::equal(under, other.under, {}, &Weak<Node>::get, &Weak<Node>::get);
}

void Input::scroll(Point point, float distance) {
    for (const auto& node : listenersAt(point)) {
        if (node->isShown() && node->covers(point) && node->onScroll(distance)) return;
    }
}

Array<Node> Input::listenersAt(Point point) const {
    Array<Node> found;
    if (Scene* scene = stage_.runningScene()) collectListeners(*scene, point, found);
    std::ranges::reverse(found);
    return found;
}

void Input::collectListeners(Node& node, Point point, Array<Node>& found) {
    if (node.clips_ && !node.covers(point)) return;

    const auto& children = node.children();
    const auto firstInFront = std::ranges::lower_bound(children, 0, {}, &Node::zOrder);
    const auto collect = [&](const Ref<Node>& child) { collectListeners(*child, point, found); };
    std::for_each(children.begin(), firstInFront, collect);
    if (node.listener_) found.emplace_back(&node);
    std::for_each(firstInFront, children.end(), collect);
}

void Input::edit(const TextEdit& edit) {
    if (const Ref<TextField> field = focus()) field->onEdit(edit);
}

TextField* Input::focus() const {
    TextField* field = focus_.get();
    return field && field->isShown() ? field : nullptr;
}

void Input::setFocus(TextField* field) {
    const Ref<TextField> before = focus_.get();
    if (before == field) return;
    focus_ = field;
    if (before) before->onFocusChanged(false);
    if (field) field->onFocusChanged(true);
}

} // namespace engine
