/*
 * Keeps the stack of scenes apart from the scene that is running: pushing, replacing and popping
 * alter only the stack, and changeScene later brings the running scene into line with its top.
 * Closed scenes and the outgoing one pass through removed_, which holds them until releaseRemoved.
 * Time is the steady clock less all pauses, and it drives the nodes in busy_.
 */
#include "engine/scene/Stage.h"

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/scene/Painter.h"

namespace engine {

void Stage::pushScene(Ref<Scene> scene) {
    if (!ended_) stack_.push_back(std::move(scene));
}

void Stage::replaceScene(Ref<Scene> scene) {
    closeTopScene();
    pushScene(std::move(scene));
}

void Stage::popScene() {
    closeTopScene();
    if (stack_.empty()) end();
}

void Stage::end() {
    ended_ = true;
    while (!stack_.empty()) closeTopScene();
}

void Stage::closeTopScene() {
    if (stack_.empty()) return;
    stack_.back()->stopSubtree();
    // The list takes its reference before the pop, so a scene that closes itself from its own code
    // is not destroyed while that code runs.
    releaseLater(stack_.back());
    stack_.pop_back();
}

bool Stage::isChangePending() const {
    return running_ != (stack_.empty() ? nullptr : stack_.back().get());
}

bool Stage::holds(const Node& node) const {
    // Climbs to the root, since the stack lists only scenes.
    if (node.parent()) return holds(*node.parent());
    return std::ranges::any_of(stack_, [&node](const Ref<Scene>& scene) { return scene.get() == &node; });
}

bool Stage::changeScene() {
    if (!isChangePending()) return false;

    input_.cancelTouch();
    if (running_) {
        running_->exit();
        // A scene covered by a push is still held and is not stopped.
        if (!holds(*running_)) running_->stopSubtree();
        releaseLater(running_);
    }
    running_ = stack_.empty() ? nullptr : stack_.back();
    markChanged();
    if (running_) {
        running_->enter(*this);
        running_->finishTransition();
    }
    return true;
}

void Stage::pause() {
    if (!pausedAt_) pausedAt_ = clock_.steadyTime();
}

void Stage::resume() {
    // Pausing at 10 s and resuming at 14 s adds 4 s here, so time() goes on from where it stood.
    if (pausedAt_) timePaused_ += clock_.steadyTime() - *pausedAt_;
    pausedAt_.reset();
}

Duration Stage::time() const {
    return (pausedAt_ ? *pausedAt_ : clock_.steadyTime()) - timePaused_;
}

void Stage::wake(Node& node) {
    if (std::find(busy_.begin(), busy_.end(), &node) == busy_.end()) busy_.emplace_back(&node);
}

void Stage::advance() {
    if (isPaused()) return;
    const Duration now = time();
    // Walks a copy, because a node that advances may wake others and so grow busy_.
    for (const auto& node : Array<Node>(busy_)) {
        // A scene on its way out does nothing more, so it cannot ask for a second change.
        if (isChangePending()) break;
        node->advance(now);
    }
}

void Stage::releaseRemoved() {
    std::erase_if(busy_, [](const Ref<Node>& node) { return !node->isOnStage() || !node->isBusy(); });
    // A destructor may remove further nodes.
    while (!removed_.empty()) std::exchange(removed_, {}).clear();
}

Duration Stage::idleTime() const {
    Duration idle = never;
    if (isPaused()) return idle;
    const Duration now = time();
    for (const auto& node : busy_) idle = std::min(idle, node->idleTime(now));
    return idle;
}

Frame Stage::record(const Rect& screen) {
    changed_ = false;
    return running_ ? Painter::record(*running_, screen) : Frame{};
}

} // namespace engine
