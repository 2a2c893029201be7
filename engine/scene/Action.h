#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Time.h"

namespace engine {

class Node;

/// Something that a node does over time. Build one from the functions of `engine::actions` and hand it to
/// `Node::runAction`.
class Action {
public:
    class Body {
    public:
        virtual ~Body() = default;
        /// Called before the first `seek`, and again before every repetition.
        virtual void start(Node& node) = 0;
        /// Moves on to `elapsed`, which never passes the duration. A call on the way may set `stopped`.
        virtual void seek(Node& node, Duration elapsed, const bool& stopped) = 0;
        /// For how long after `elapsed` nothing will happen.
        virtual Duration idleTime(Duration /*elapsed*/) const { return {}; }
    };

    Action(Duration duration, std::unique_ptr<Body> body) : duration_(duration), body_(std::move(body)) {}

    Duration duration() const { return duration_; }
    Body& body() const { return *body_; }

private:
    Duration duration_;
    std::unique_ptr<Body> body_;
};

namespace actions {

enum class Ease { Linear, SineInOut };

Action moveTo(Duration duration, Point position, Ease ease = Ease::Linear);
Action scaleTo(Duration duration, float scale);
/// Turns the shorter way round.
Action rotateTo(Duration duration, float degrees);
Action rotateBy(Duration duration, float degrees);
Action delay(Duration duration);
Action call(std::function<void()> function);
/// `action` must take some time.
Action repeatForever(Action action);

Action sequence(std::vector<Action> steps);
Action together(std::vector<Action> parts);

template <std::same_as<Action>... Actions> std::vector<Action> listOf(Actions... actions) {
    std::vector<Action> list;
    (list.push_back(std::move(actions)), ...);
    return list;
}

template <std::same_as<Action>... Actions> Action sequence(Actions... steps) {
    return sequence(listOf(std::move(steps)...));
}

template <std::same_as<Action>... Actions> Action together(Actions... parts) {
    return together(listOf(std::move(parts)...));
}

} // namespace actions
} // namespace engine
