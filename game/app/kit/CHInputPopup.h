#pragma once

#include "engine/widgets/TextBox.h"
#include "game/app/kit/CHPopup.h"

namespace quarro {

class CHInputPopup;

class CHInputPopupDelegate {
public:
    /// The text is never empty.
    virtual void onInputPositiveClick(CHInputPopup* popup, const std::string& text) = 0;
    virtual void onInputNegativeClick(CHInputPopup* popup) = 0;
    virtual void onInputTextChanged(CHInputPopup* popup, const std::string& text) = 0;

protected:
    ~CHInputPopupDelegate() = default;
};

/// Asks for one line of text. Its owner adds it to a screen, judges the text, and removes it.
class CHInputPopup : public ModalLayer, private TextBoxDelegate {
public:
    explicit CHInputPopup(CHInputPopupDelegate* delegate);
    static Ref<CHInputPopup> create() { return createWithDelegate(nullptr); }
    static Ref<CHInputPopup> createWithDelegate(CHInputPopupDelegate* delegate) { return make<CHInputPopup>(delegate); }

    void setTitle(std::string_view text) { title_->setText(text); }
    /// The red line under the box.
    void setMessage(std::string_view text) { message_->setText(text); }
    /// Is not reported as a change.
    void setEditBoxText(std::string_view text) { box_->setText(text); }
    void setYesText(std::string_view text) { yesCaption_->setText(text); }
    void setNoText(std::string_view text) { noCaption_->setText(text); }
    /// What the box takes, in characters and in bytes of UTF-8: 256 characters unless told otherwise.
    void setMaxLength(std::size_t characters) { box_->setMaxLength(characters); }
    void setMaxBytes(std::size_t bytes) { box_->setMaxBytes(bytes); }
    /// Gives the keyboard back to the box, so that a text that was not taken can be mended at once.
    void focusEditBox() { box_->focus(); }

    void menuPressed(MenuItem* button);

private:
    void onTextChanged(TextBox& box, const std::string& text) override;

    CHInputPopupDelegate* delegate_;
    Label* title_;
    Label* message_;
    TextBox* box_;
    Label* yesCaption_;
    Label* noCaption_;
};

} // namespace quarro
