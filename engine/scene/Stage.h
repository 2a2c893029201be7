#pragma once

#include "engine/platform/Canvas.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layer.h"

namespace engine {

class Clock;

/// The stack of scenes and the time that they live in. The top scene takes the stage at the next frame.
class Stage {
public:
    explicit Stage(const Clock& clock) : clock_(clock) {}

    /// Null before the first scene. A scene is the running one already while it enters.
    Scene* runningScene() const { return running_.get(); }
    void pushScene(Ref<Scene> scene);
    /// With no scene on the stack, this runs the first.
    void replaceScene(Ref<Scene> scene);
    /// Popping the last scene ends the application.
    void popScene();
    /// Ends the application.
    void end();

    bool isChangePending() const;
    bool hasEnded() const { return ended_; }
    /// Whether the node is part of a scene on the stack: running, covered, or about to run.
    bool holds(const Node& node) const;

    /// While paused nothing is drawn, and for actions and updates no time passes. Events still arrive.
    void pause();
    void resume();
    bool isPaused() const { return pausedAt_.has_value(); }

    Input& input() { return input_; }

private:
    friend class Engine;
    friend class Node;

    bool changeScene();
    void advance();
    void releaseRemoved();
    Duration idleTime() const;
    bool hasChanged() const { return changed_; }
    Frame record(const Rect& screen);

    Duration time() const;
    void wake(Node& node);
    void markChanged() { changed_ = true; }
    void releaseLater(Ref<Node> node) { removed_.push_back(std::move(node)); }
    void closeTopScene();

    const Clock& clock_;
    Array<Scene> stack_;
    Ref<Scene> running_;
    Array<Node> busy_; ///< The nodes with actions or updates.
    Array<Node> removed_;
    Input input_{*this};
    std::optional<Duration> pausedAt_;
    Duration timePaused_{};
    bool changed_ = true;
    bool ended_ = false;
};

} // namespace engine
