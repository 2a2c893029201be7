#pragma once

#include <string>
#include <string_view>

// Text that runs both ways. Every line is laid out left to right; a run of Arabic or Hebrew letters inside it is
// turned by the rules of bidirectional text, and so would be everything that a text's own marks open and leave open.

namespace engine::bidi {

/// `text` with every embedding, override and isolate that it opens and leaves open closed at its end, and without the
/// closings that close nothing of its own.
std::u32string closed(std::u32string_view text);

/// What is kept of a text cut short, closed as `closed` does, then an ellipsis: one isolated run in the direction of
/// its first letter, so that the ellipsis stands where that direction ends and nothing in the text turns it.
std::u32string cutShort(std::u32string_view kept);

/// Whether a character is of a script written right to left, such as Arabic or Hebrew: a letter of one, or a vowel
/// mark or digit of its own.
bool isOfRightToLeftScript(char32_t character);

/// A mark that turns the text around it: an embedding, override or isolate, its end, or a bare direction mark.
bool isDirectionControl(char32_t character);

/// A name that someone typed, to stand inside other text: one isolated run, laid out in the direction of its own
/// first letter, that moves nothing around it. It is kept on one line, and past `longest` characters cut short by an
/// ellipsis that reads on in that direction, so that a long name leaves the text around it in sight. Empty for an
/// empty name.
std::string isolate(std::string_view name, std::size_t longest = 32);

} // namespace engine::bidi
