#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene;
class Stage;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One step of typing.
struct TextEdit {
    enum class Kind {
        Insert,  ///< Typed or pasted text.
        Compose, ///< What an input method is still working on; it replaces the last such text.
        Backspace,
        Delete,
        Left,
        Right,
        Home,
        End,
        Return,
    };

    Kind kind;
    std::string text;
};

/// A node that can have the keyboard.
class TextField : public Node {
protected:
    friend class Input;

    virtual void onEdit(const TextEdit& edit) = 0;
    virtual void onFocusChanged(bool focused) = 0;
};

/// Hands the one touch, the wheel and the keyboard to the nodes of the running scene.
class Input {
public:
    explicit Input(const Stage& stage) : stage_(stage) {}

    /// `presses` as the window system counts clicks, for a touch that begins.
    void touch(TouchPhase phase, Point point, int presses = 1);
    void cancelTouch();
    void scroll(Point point, float distance);
    void edit(const TextEdit& edit);

    /// The field that has the keyboard, if it is shown.
    TextField* focus() const;
    /// Null ends the typing, and so does a touch that begins outside the field.
    void setFocus(TextField* field);

private:
    struct Claim {
        Weak<Node> node;
        std::shared_ptr<const TouchListener> listener;
    };

    /// What lay under a press: the screen, its shown modal nodes, and the shown listeners that cover the place.
    struct Press {
        Weak<Scene> scene;
        std::vector<Weak<Node>> under;

        bool isLike(const Press& other) const;
    };

    void beginTouch(Point point, int presses);
    /// The nodes of the running scene that listen at `point`, the frontmost first.
    Array<Node> listenersAt(Point point) const;
    static void collectListeners(Node& node, Point point, Array<Node>& found);

    const Stage& stage_;
    std::vector<Claim> claims_;
    Press lastPress_; ///< The last press that was handed on.
    Weak<TextField> focus_;
};

} // namespace engine
