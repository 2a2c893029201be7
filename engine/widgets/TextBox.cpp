#include "engine/widgets/TextBox.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Bidi.h"
#include "engine/core/Utf8.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

namespace engine {
namespace {

constexpr float margin = 32;
constexpr float caretWidth = 4;
constexpr char32_t rightToLeftMark = 0x200F;

/// The part of the box through which the line is seen.
class Window final : public Layer {
public:
    explicit Window(Size size) {
        setSize(size);
        clipChildren();
    }
};

std::u32string printable(std::string_view text) {
    std::u32string characters = utf8::decode(text);
    std::erase_if(characters, utf8::isControl);
    return characters;
}

} // namespace

TextBox::TextBox(Size size, std::string_view backdropFile, float fontSize, Color color) {
    setSize(size);
    setAnchor(anchors::centre);
    place(NinePatch::create(backdropFile, size), size.centre());

    Node* window = place(make<Window>(Size{size.width - 2 * margin, size.height}), {margin, 0});
    label_ = window->addChild(Label::create({}, fontSize, color));
    label_->setAnchor(anchors::left);
    caretMark_ = window->addChild(ColorLayer::create(color, {caretWidth, fontSize}));
    caretMark_->setVisible(false);

    setTouchListener({
        .began = [this](Point point) { return enabled_ && isShown() && covers(point); },
        .ended = [this](Point) { focus(); },
        .swallows = true,
    });
}

Ref<TextBox> TextBox::create(Size size, std::string_view backdropFile, float fontSize, Color color) {
    return make<TextBox>(size, backdropFile, fontSize, color);
}

std::string TextBox::text() const {
    return utf8::encode(characters_);
}

void TextBox::setText(std::string_view text) {
    // The caret keeps its distance from the end, so it stays put when a character just typed is taken out.
    const std::size_t after = characters_.size() - caret_;
    const std::u32string characters = printable(text);
    characters_ = fitting(characters, {});
    caret_ = characters_.size() - std::min(after, characters_.size());
    show();
}

void TextBox::setTextColor(Color color) {
    label_->setColor(color);
}

void TextBox::focus() {
    stage().input().setFocus(this);
}

std::u32string_view TextBox::fitting(std::u32string_view added, std::u32string_view kept) const {
    const std::size_t count = maxLength_ - std::min(maxLength_, kept.size());
    std::size_t bytes = maxBytes_;
    for (const char32_t character : kept) bytes -= std::min(bytes, utf8::lengthOf(character));
    std::size_t taken = 0;
    for (; taken < added.size() && taken < count && utf8::lengthOf(added[taken]) <= bytes; ++taken) {
        bytes -= utf8::lengthOf(added[taken]);
    }
    return added.substr(0, taken);
}

void TextBox::insert(std::string_view text) {
    const std::u32string characters = printable(text);
    const std::u32string_view added = fitting(characters, characters_);
    characters_.insert(caret_, added);
    caret_ += added.size();
}

void TextBox::onEdit(const TextEdit& edit) {
    using Kind = TextEdit::Kind;
    const std::u32string before = characters_;
    composition_.clear();
    switch (edit.kind) {
    case Kind::Insert: insert(edit.text); break;
    case Kind::Compose: composition_ = printable(edit.text); break;
    case Kind::Backspace:
        if (caret_ > 0) characters_.erase(--caret_, 1);
        break;
    case Kind::Delete: characters_.erase(caret_, 1); break;
    case Kind::Left: caret_ = std::max<std::size_t>(caret_, 1) - 1; break;
    case Kind::Right: caret_ = std::min(caret_ + 1, characters_.size()); break;
    case Kind::Home: caret_ = 0; break;
    case Kind::End: caret_ = characters_.size(); break;
    case Kind::Return: return stage().input().setFocus(nullptr);
    }
    show();
    if (characters_ != before && delegate_) delegate_->onTextChanged(*this, text());
}

void TextBox::onFocusChanged(bool focused) {
    // A syllable that is still being composed is on the screen, so the user takes it for typed.
    if (!composition_.empty() && isOnStage()) onEdit({TextEdit::Kind::Insert, utf8::encode(composition_)});
    caretMark_->setVisible(focused);
    show();
    if (!focused && isOnStage() && delegate_) delegate_->onReturn(*this);
}

void TextBox::show() {
    const std::size_t typed = caret_ + composition_.size();
    std::u32string line = characters_.substr(0, caret_) + composition_ + characters_.substr(caret_);
    // While the user types, the line ends as if in one more letter written as the last one was. A space or a stop
    // typed after Arabic or Hebrew letters then lies where it will once the next of them comes, on their left, not at
    // the right end of the line; after Latin letters the mark turns nothing.
    if (caretMark_->isVisible() && std::ranges::any_of(line, bidi::isOfRightToLeftScript)) line += rightToLeftMark;
    label_->setText(utf8::encode(line));
    // The caret stands where the next letter goes, which is on the left in Arabic or Hebrew. A box without the
    // keyboard keeps in view where its text begins.
    const Caret caret = label_->caretAfter(caretMark_->isVisible() ? typed : 0);
    const float caretX = caret.leftward ? caret.x - caretWidth : caret.x;

    // A line that fits is centred; a longer one slides so that the caret stays in view.
    const auto [width, height] = label_->parent()->size();
    const float spare = width - caretWidth - label_->size().width;
    const float left = std::clamp(spare >= 0 ? spare / 2 : 0, -caretX, width - caretWidth - caretX);
    label_->setPosition({left, height / 2});
    caretMark_->setPosition({left + caretX, (height - caretMark_->size().height) / 2});
}

} // namespace engine
