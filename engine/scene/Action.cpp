#include "engine/scene/Action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace engine::actions {
namespace {

/// Changes a property gradually. `begin` reads the node and returns what to do at each progress from 0 to 1.
class Tween final : public Action::Body {
public:
    using Apply = std::function<void(float)>;
    using Begin = std::function<Apply(Node&)>;

    Tween(Duration duration, Begin begin) : duration_(duration), begin_(std::move(begin)) {}

    void start(Node& node) override { apply_ = begin_(node); }
    void seek(Node&, Duration elapsed, const bool&) override {
        apply_(elapsed == duration_ ? 1 : toSeconds(elapsed) / toSeconds(duration_));
    }

private:
    Duration duration_;
    Begin begin_;
    Apply apply_;
};

/// Does nothing until its time is up, and then calls its function, if it has one.
class Timer final : public Action::Body {
public:
    Timer(Duration duration, std::function<void()> function) : duration_(duration), function_(std::move(function)) {}

    void start(Node&) override {}
    void seek(Node&, Duration elapsed, const bool&) override {
        if (elapsed == duration_ && function_) function_();
    }
    Duration idleTime(Duration elapsed) const override { return duration_ - elapsed; }

private:
    Duration duration_;
    std::function<void()> function_;
};

/// Runs each of its parts from that part's own starting time.
class Timeline final : public Action::Body {
public:
    /// Returns the time at which the part ends.
    Duration add(Duration from, Action action) {
        return from + parts_.emplace_back(Part{from, std::move(action)}).action.duration();
    }

    void start(Node&) override {
        for (Part& part : parts_) part.state = State::Waiting;
    }

    void seek(Node& node, Duration elapsed, const bool& stopped) override {
        for (auto& [from, action, state] : parts_) {
            if (stopped) return;
            if (state == State::Done || elapsed < from) continue;
            if (state == State::Waiting) action.body().start(node);
            state = elapsed - from >= action.duration() ? State::Done : State::Running;
            action.body().seek(node, std::min(elapsed - from, action.duration()), stopped);
        }
    }

    Duration idleTime(Duration elapsed) const override {
        Duration idle = never;
        for (const auto& [from, action, state] : parts_) {
            if (state == State::Waiting) idle = std::min(idle, from - elapsed);
            if (state == State::Running) idle = std::min(idle, action.body().idleTime(elapsed - from));
        }
        return idle;
    }

private:
    enum class State { Waiting, Running, Done };
    struct Part {
        Duration from;
        Action action;
        State state = State::Waiting;
    };

    std::vector<Part> parts_;
};

class Repetition final : public Action::Body {
public:
    explicit Repetition(Action action) : action_(std::move(action)) {}

    void start(Node& node) override {
        round_ = 0;
        action_.body().start(node);
    }

    void seek(Node& node, Duration elapsed, const bool& stopped) override {
        // Rounds that were missed altogether are not made up for.
        if (const auto round = elapsed / action_.duration(); round != round_) {
            round_ = round;
            action_.body().seek(node, action_.duration(), stopped);
            if (stopped) return;
            action_.body().start(node);
        }
        action_.body().seek(node, elapsed % action_.duration(), stopped);
    }

    Duration idleTime(Duration elapsed) const override { return action_.body().idleTime(elapsed % action_.duration()); }

private:
    Action action_;
    Duration::rep round_ = 0;
};

Action tween(Duration duration, Tween::Begin begin) {
    return {duration, std::make_unique<Tween>(duration, std::move(begin))};
}

float eased(Ease ease, float progress) {
    return ease == Ease::Linear ? progress : (1 - std::cos(progress * std::numbers::pi_v<float>)) / 2;
}

} // namespace

Action moveTo(Duration duration, Point position, Ease ease) {
    return tween(duration, [position, ease](Node& node) {
        return [&node, from = node.position(), position, ease](float progress) {
            const float part = eased(ease, progress);
            node.setPosition({std::lerp(from.x, position.x, part), std::lerp(from.y, position.y, part)});
        };
    });
}

Action scaleTo(Duration duration, float scale) {
    return tween(duration, [scale](Node& node) {
        return [&node, from = node.scale(), scale](float progress) { node.setScale(std::lerp(from, scale, progress)); };
    });
}

Action rotateTo(Duration duration, float degrees) {
    return tween(duration, [degrees](Node& node) {
        const float from = degrees - std::remainder(degrees - node.rotation(), 360.0F);
        return [&node, from, degrees](float progress) { node.setRotation(std::lerp(from, degrees, progress)); };
    });
}

Action rotateBy(Duration duration, float degrees) {
    return tween(duration, [degrees](Node& node) {
        return
            [&node, from = node.rotation(), degrees](float progress) { node.setRotation(from + degrees * progress); };
    });
}

Action delay(Duration duration) {
    return {duration, std::make_unique<Timer>(duration, nullptr)};
}

Action call(std::function<void()> function) {
    return {Duration::zero(), std::make_unique<Timer>(Duration::zero(), std::move(function))};
}

Action repeatForever(Action action) {
    return {never, std::make_unique<Repetition>(std::move(action))};
}

Action sequence(std::vector<Action> steps) {
    auto timeline = std::make_unique<Timeline>();
    Duration end{};
    for (Action& step : steps) end = timeline->add(end, std::move(step));
    return {end, std::move(timeline)};
}

Action together(std::vector<Action> parts) {
    auto timeline = std::make_unique<Timeline>();
    Duration end{};
    for (Action& part : parts) end = std::max(end, timeline->add({}, std::move(part)));
    return {end, std::move(timeline)};
}

} // namespace engine::actions
