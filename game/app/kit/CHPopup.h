#pragma once

#include "game/app/kit/Buttons.h"
#include "game/app/kit/ModalLayer.h"

namespace quarro {

class CHPopup;

/// The tags of a popup's two buttons.
enum class PopupButton { Positive = 0, Negative = 1 };

class CHPopupDelegate {
public:
    virtual void onPositiveClick(CHPopup* popup) = 0;
    virtual void onNegativeClick(CHPopup* popup) = 0;

protected:
    ~CHPopupDelegate() = default;
};

/// The message box. Where it has only one button, that is the positive one.
class CHPopup : public ModalLayer {
public:
    /// May be empty.
    using Handler = std::function<void(CHPopup*)>;

    /// Where the popups that show themselves lie in the running scene.
    static constexpr int sceneZOrder = 99999;

    CHPopup();
    static Ref<CHPopup> create() { return make<CHPopup>(); }

    // The caller adds these to a screen, and removes them.

    static Ref<CHPopup> createYesNoPopup(std::string_view message, CHPopupDelegate* delegate);
    static Ref<CHPopup> createYesNoPopup(std::string_view message, Handler onYes, Handler onNo);
    static Ref<CHPopup> createOKPopup(std::string_view message, CHPopupDelegate* delegate);
    static Ref<CHPopup> createCancelPopup(std::string_view message, CHPopupDelegate* delegate);

    /// The caller adds it to a screen; its button closes it.
    static Ref<CHPopup> createCancelPopup(std::string_view message);

    // These show themselves, and stay until a handler removes them.

    static Ref<CHPopup> createErrorRetry(std::string_view message, Handler onRetry, Handler onCancel);
    static Ref<CHPopup> createYes(std::string_view message, Handler onYes);

    // These show themselves, and any button closes them.

    /// Its button also ends the application.
    static Ref<CHPopup> createErrorExit(std::string_view message);
    static Ref<CHPopup> createErrorOK(std::string_view message);
    static Ref<CHPopup> simpleOK(std::string_view message) { return createErrorOK(message); }
    static Ref<CHPopup> simpleYes(std::string_view message, Handler onYes);
    static Ref<CHPopup> simpleYesNo(std::string_view message, Handler onYes, Handler onNo);

    const std::string& message() const { return message_->text(); }
    /// Replaces the captions of both buttons.
    void setLabel(std::string_view positive, std::string_view negative);
    void menuPressed(MenuItem* button);

private:
    static Ref<CHPopup> withOneButton(std::string_view message, std::string_view caption, Handler onPress);

    Label* message_;
    ZemMenuItem* positiveButton_;
    ZemMenuItem* negativeButton_;
    Handler onPositive_;
    Handler onNegative_;
};

} // namespace quarro
