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
    /// In bytes of UTF-8, beside the length in characters. A character that does not fit whole is not taken.
    void setMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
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
    /// As much of the front of `added` as the box has room for beside `kept`.
    std::u32string_view fitting(std::u32string_view added, std::u32string_view kept) const;
    void show();

    std::u32string characters_;
    std::u32string composition_;
    std::size_t caret_ = 0;
    std::size_t maxLength_ = std::u32string::npos;
    std::size_t maxBytes_ = std::string::npos;
    bool enabled_ = true;
    TextBoxDelegate* delegate_ = nullptr;
    Label* label_ = nullptr;
    Node* caretMark_ = nullptr;
};

} // namespace engine
