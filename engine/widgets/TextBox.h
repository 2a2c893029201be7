#pragma once

#include "engine/scene/Input.h"

namespace engine {

class Label;
class TextBox;

class TextBoxDelegate {
public:
    /// The user has changed the text.
    virtual void onTextChanged(TextBox& /*box*/, const std::string& /*text*/) {}
    /// The typing has ended, by the return key or by a touch elsewhere.
    virtual void onReturn(TextBox& /*box*/) {}

protected:
    ~TextBoxDelegate() = default;
};

/// One line of text that the user types, on a nine-patch and placed by its centre. It offers no dictionary
/// and no suggestions.
class TextBox : public TextField {
public:
    TextBox(Size size, std::string_view backdropFile, float fontSize, Color color);
    static Ref<TextBox> create(Size size, std::string_view backdropFile, float fontSize, Color color = colors::white);

    std::string text() const;
    /// Does not tell the delegate.
    void setText(std::string_view text);
    /// In characters, not bytes.
    void setMaxLength(std::size_t length) { maxLength_ = length; }
    void setDelegate(TextBoxDelegate* delegate) { delegate_ = delegate; }
    void setTextColor(Color color);
    /// A disabled box takes no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Takes the keyboard, as a tap on the box does.
    void focus();

protected:
    void onEdit(const TextEdit& edit) override;
    void onFocusChanged(bool focused) override;

private:
    void insert(std::string_view text);
    void show();

    std::u32string characters_;
    std::u32string composition_;
    std::size_t caret_ = 0;
    std::size_t maxLength_ = std::u32string::npos;
    bool enabled_ = true;
    TextBoxDelegate* delegate_ = nullptr;
    Label* label_ = nullptr;
    Node* caretMark_ = nullptr;
};

} // namespace engine
