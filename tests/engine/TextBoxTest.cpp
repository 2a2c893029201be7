#include "engine/widgets/TextBox.h"

#include "engine/scene/Painter.h"
#include "tests/engine/BareDevice.h"

namespace test {
namespace {

constexpr float fontSize = 80;

/// What a text box draws, in the design space.
struct Drawn {
    Rect line;                 ///< The whole line, of which the window may show a part.
    std::optional<Rect> caret; ///< None while the box has no keyboard.
    Rect window;               ///< Through which the line is seen.
};

/// A box of a game's size, and what it shows.
class Typing : public BareDevice {
protected:
    Drawn drawn() const {
        Drawn seen;
        for (const Stroke& stroke : Painter::record(*scene, {{}, {1080, 1920}})) {
            const Rect area = stroke.transform.apply(stroke.area);
            if (!stroke.picture) seen.caret = area;
            if (stroke.picture && !stroke.ninePatch) std::tie(seen.line, seen.window) = std::pair(area, stroke.clip);
        }
        return seen;
    }

    static float widthOf(const std::string& text) {
        return text.empty() ? 0 : Label::create(text, fontSize)->size().width;
    }

    TextBox* box = scene->place(TextBox::create({700, 200}, "bluetooth/bluetooth_link_t.png", fontSize), {540, 960});
};

// The caret stands where the next letter of the name appears: on the right of Latin letters and digits, on the left of
// Arabic or Hebrew ones, which run right to left inside the line, and of a space typed after them. A name too long for
// the box slides so that its typed end stays in sight.
TEST_F(Typing, KeepsTheCaretWhereTheNextLetterAppears) {
    struct Case {
        std::string typed;
        std::string leftOfCaret; ///< What the line shows on the caret's left.
        bool caretOnTheLeft;     ///< Of the point where the next letter appears, inside a run that goes on leftward.
    };
    const std::string hebrew = "אברהם בן דוד הכהן מירושלים";
    const std::string arabic = "عبد الرحمن بن محمد الإسكندراني";
    const std::string latin = "Alexander Montgomery-Smithson";
    for (const auto& [typed, leftOfCaret, caretOnTheLeft] : std::vector<Case>{
             {latin, latin, false},
             {"Ada", "Ada", false},
             {hebrew, "", true},
             {"דוד", "", true},
             {arabic, "", true},
             {hebrew + " 1984", "1984", false},
             {hebrew + " Cohen", hebrew + " Cohen", false},
             {latin + " ", latin + " ", false},
             {hebrew + " ", "", true},
             {hebrew + " 1984 ", "", true},
         }) {
        SCOPED_TRACE(typed);
        box->setText("");
        box->focus();
        device.type(typed);
        const Drawn seen = drawn();
        ASSERT_TRUE(seen.caret);
        const float next = seen.line.origin.x + widthOf(leftOfCaret);
        EXPECT_NEAR(caretOnTheLeft ? seen.caret->right() : seen.caret->origin.x, next, 1);
        EXPECT_GE(seen.caret->origin.x, seen.window.origin.x);
        EXPECT_LE(seen.caret->right(), seen.window.right());
        device.press(TextEdit::Kind::Return);
    }
}

// Home takes the caret to where the name begins, and a box that has no keyboard shows that beginning: on the right of
// a name written right to left.
TEST_F(Typing, ShowsWhereALongNameBeginsInEitherDirection) {
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        box->setText("");
        box->focus();
        device.type(rightToLeft ? "عبد الرحمن بن محمد الإسكندراني" : "Alexander Montgomery-Smithson");
        device.press(TextEdit::Kind::Home);
        Drawn seen = drawn();
        ASSERT_TRUE(seen.caret);
        EXPECT_NEAR(rightToLeft ? seen.caret->right() : seen.caret->origin.x,
                    rightToLeft ? seen.line.right() : seen.line.origin.x, 1);
        EXPECT_GE(seen.caret->origin.x, seen.window.origin.x);
        EXPECT_LE(seen.caret->right(), seen.window.right());

        device.press(TextEdit::Kind::Return);
        seen = drawn();
        EXPECT_FALSE(seen.caret);
        EXPECT_GT(seen.line.size.width, seen.window.size.width);
        const float start = rightToLeft ? seen.line.right() : seen.line.origin.x;
        EXPECT_GE(start, seen.window.origin.x);
        EXPECT_LE(start, seen.window.right());
    }
}

} // namespace
} // namespace test
