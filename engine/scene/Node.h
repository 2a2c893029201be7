#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class Painter;
class Stage;

/// A node's tag or z-order. Any enumerator converts to one, so that a screen can name its numbers.
struct Number {
    constexpr Number(int number) : value(number) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr Number(Enum name) : value(static_cast<int>(name)) {}

    friend constexpr bool operator==(Number, Number) = default;

    int value;
};

inline constexpr int noTag = -1;

/// How a node follows a touch. Points are in the design space; any function but `began` may be empty.
struct TouchListener {
    /// True claims the touch: the listener will hear the rest of it.
    std::function<bool(Point)> began;
    std::function<void(Point)> moved;
    std::function<void(Point)> ended;
    std::function<void()> cancelled;
    /// A touch that this listener claims reaches nothing that is drawn behind it.
    bool swallows = false;
};

/// An element of a scene. It owns its children, which count their positions from its bottom-left corner.
class Node : public Object {
public:
    ~Node() override;
    static Ref<Node> create() { return make<Node>(); }

    // The tree.

    /// Children are drawn by z-order, equal ones in the order added, negative ones behind the parent.
    /// A child that has a parent moves here. Returns the child, which lives for as long as it stays one.
    template <std::derived_from<Node> T> T* addChild(const Ref<T>& child, Number zOrder = 0) {
        adopt(*child, zOrder.value);
        return child.get();
    }
    template <std::derived_from<Node> T> T* addChild(const Ref<T>& child, Number zOrder, Number tag) {
        child->setTag(tag);
        return addChild(child, zOrder);
    }
    /// Adds a child and gives it its position.
    template <std::derived_from<Node> T> T* place(const Ref<T>& child, Point position, Number zOrder = 0) {
        child->setPosition(position);
        return addChild(child, zOrder);
    }

    /// Stops every action in the subtree. Plain pointers into it stay good until the frame ends.
    void removeFromParent();
    void removeAllChildren();

    Node* parent() const { return parent_; }
    /// In drawing order.
    const Array<Node>& children() const { return children_; }
    /// The first direct child with that tag or name, if it is a `T`.
    template <class T = Node> T* childByTag(Number tag) const { return dynamic_cast<T*>(findByTag(tag.value)); }
    template <class T = Node> T* childByName(std::string_view name) const { return dynamic_cast<T*>(findByName(name)); }

    template <class T = int> T tag() const { return static_cast<T>(tag_); }
    void setTag(Number tag) { tag_ = tag.value; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int zOrder() const { return zOrder_; }
    /// Also puts the node in front of its siblings of the same z-order.
    void setZOrder(Number zOrder);

    /// A value that the owner attached; null when there is none of that type.
    template <class T> const T* userObject() const { return std::any_cast<T>(&userObject_); }
    void setUserObject(std::any value) { userObject_ = std::move(value); }

    // Geometry.

    /// Where the anchor lies in the parent. For a layer, where its bottom-left corner lies.
    Point position() const { return position_; }
    void setPosition(Point position) { change(position_, position); }
    virtual Size size() const { return size_; }
    void setSize(Size size) { change(size_, size); }
    /// The point that the node is placed by and turns and scales about; see `anchors`.
    void setAnchor(Point anchor) { change(anchor_, anchor); }
    float scale() const { return scale_; }
    void setScale(float scale) { change(scale_, scale); }
    /// In degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { change(rotation_, degrees); }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { change(visible_, visible); }
    /// On stage and visible, and so is every ancestor.
    bool isShown() const;

    Transform toParent() const;
    Transform toDesignSpace() const;
    /// A point of the design space in this node's own.
    Point toLocal(Point point) const { return toDesignSpace().inverse().apply(point); }
    /// Whether a point of the design space lies on the node, where no ancestor clips it away.
    bool covers(Point point) const;

    // Life on the stage. Off it, actions, updates and the listener pause.

    bool isOnStage() const { return stage_ != nullptr; }

    void runAction(Action action, Number tag = noTag);
    void stopAction(Number tag);
    void stopAllActions();
    bool hasActions() const { return !actions_.empty(); }

    /// Switches the call of `update` at every frame on or off.
    void setUpdating(bool updating);

    /// Listeners hear a touch in reverse drawing order, whether their nodes are visible or not.
    void setTouchListener(TouchListener listener);
    /// Makes the node modal: no touch and no turn of the wheel reaches what is drawn behind it.
    void swallowTouches();

protected:
    /// Called when the node and its children have come on stage, also when their scene is uncovered.
    virtual void onEnter() {}
    /// Called when the whole scene, or the subtree that was added, has entered.
    virtual void onTransitionFinished() {}
    /// Called when the node has left the stage, also when its scene is covered.
    virtual void onExit() {}
    virtual void update(Duration /*sinceLastUpdate*/) {}
    /// For how long after an update the next has nothing to do, unless an event comes. The host may sleep so long.
    virtual Duration restAfterUpdate() const { return {}; }
    /// Draws the node itself, in its own space.
    virtual void draw(Painter& /*painter*/) const {}
    /// True takes a turn of the wheel over this node, which has a touch listener.
    virtual bool onScroll(float /*distance*/) { return modal_; }

    void placeByCorner() { placedByCorner_ = true; }
    /// Confines the drawing and the touches of the subtree to this node's rectangle.
    void clipChildren() { clips_ = true; }

    /// Assigns to a member that affects the picture.
    template <class T> bool change(T& member, const T& value) {
        if (member == value) return false;
        member = value;
        redraw();
        return true;
    }
    void redraw();

private:
    friend class Input;
    friend class Painter;
    friend class Stage;
    struct RunningAction;

    void adopt(Node& child, int zOrder);
    void detach();
    Node* findByTag(int tag) const;
    Node* findByName(std::string_view name) const;

    void enter(Stage& stage);
    void finishTransition();
    void exit();
    void stopSubtree();

    bool isBusy() const { return updating_ || hasActions(); }
    void advance(Duration now);
    Duration idleTime(Duration now) const;

    Node* parent_ = nullptr;
    Stage* stage_ = nullptr;
    Array<Node> children_;
    int tag_ = noTag;
    int zOrder_ = 0;
    std::string name_;
    std::any userObject_;

    Point position_;
    Size size_;
    Point anchor_;
    float scale_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool placedByCorner_ = false;
    bool clips_ = false;
    bool modal_ = false;

    bool inTransition_ = false;
    bool updating_ = false;
    Duration lastUpdate_{};
    std::vector<std::shared_ptr<RunningAction>> actions_;
    std::shared_ptr<const TouchListener> listener_;
};

} // namespace engine
