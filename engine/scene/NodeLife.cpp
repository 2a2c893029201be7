// A node's entries and exits, its actions and its updates. Every callback from here may rearrange the
// tree, so each walk goes over a copy and looks again at what it finds.

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace engine {

struct Node::RunningAction {
    Action action;
    int tag;
    Duration lastStep;
    Duration elapsed{};
    bool started = false;
    bool stopped = false;
};

void Node::enter(Stage& stage) {
    if (stage_) return;
    stage_ = &stage;
    inTransition_ = true;
    lastUpdate_ = stage.time();
    for (const auto& running : actions_) running->lastStep = lastUpdate_;
    if (isBusy()) stage.wake(*this);

    for (const auto& child : Array<Node>(children_)) {
        if (stage_ && child->parent_ == this) child->enter(stage);
    }
    if (stage_) onEnter();
}

void Node::finishTransition() {
    if (!std::exchange(inTransition_, false)) return;
    for (const auto& child : Array<Node>(children_)) child->finishTransition();
    if (stage_) onTransitionFinished();
}

void Node::exit() {
    if (!std::exchange(stage_, nullptr)) return;
    inTransition_ = false;
    for (const auto& child : Array<Node>(children_)) {
        if (child->parent_ == this) child->exit();
    }
    onExit();
}

void Node::stopSubtree() {
    stopAllActions();
    for (const auto& child : children_) child->stopSubtree();
}

void Node::runAction(Action action, Number tag) {
    const Duration now = stage_ ? stage_->time() : Duration{};
    actions_.push_back(std::make_shared<RunningAction>(RunningAction{std::move(action), tag.value, now}));
    if (stage_) stage_->wake(*this);
}

void Node::stopAction(Number tag) {
    std::erase_if(actions_, [tag](const auto& running) { return running->stopped = running->tag == tag.value; });
}

void Node::stopAllActions() {
    for (const auto& running : std::exchange(actions_, {})) running->stopped = true;
}

void Node::setUpdating(bool updating) {
    if (std::exchange(updating_, updating) || !updating || !stage_) return;
    lastUpdate_ = stage_->time();
    stage_->wake(*this);
}

void Node::advance(Duration now) {
    const auto timeSince = [now](Duration& last) { return std::max(now - std::exchange(last, now), Duration{}); };

    if (updating_ && stage_) update(timeSince(lastUpdate_));

    for (const auto& running : std::vector(actions_)) {
        if (running->stopped || !stage_) continue;
        Action& action = running->action;
        if (!std::exchange(running->started, true)) action.body().start(*this);
        running->elapsed = std::min(running->elapsed + timeSince(running->lastStep), action.duration());
        action.body().seek(*this, running->elapsed, running->stopped);
        if (running->elapsed == action.duration()) std::erase(actions_, running);
    }
}

Duration Node::idleTime(Duration now) const {
    Duration idle = updating_ ? restAfterUpdate() - (now - lastUpdate_) : never;
    for (const auto& running : actions_) {
        idle = std::min(idle, running->action.body().idleTime(running->elapsed) - (now - running->lastStep));
    }
    return idle;
}

} // namespace engine
