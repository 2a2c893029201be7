#include "engine/core/Bidi.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine::bidi {
namespace {

constexpr char32_t popDirectionalFormatting = 0x202C;
constexpr char32_t firstStrongIsolate = 0x2068;
constexpr char32_t popDirectionalIsolate = 0x2069;

/// Left-to-right and right-to-left embedding and override.
constexpr bool opensEmbedding(char32_t character) {
    return character == 0x202A || character == 0x202B || character == 0x202D || character == 0x202E;
}

/// Left-to-right, right-to-left and first strong isolate.
constexpr bool opensIsolate(char32_t character) {
    return character >= 0x2066 && character <= 0x2068;
}

} // namespace

bool isOfRightToLeftScript(char32_t character) {
    // The blocks that Unicode sets aside for such scripts, Hebrew to Arabic and their presentation forms among them.
    return (character >= 0x0590 && character <= 0x08FF) || (character >= 0xFB1D && character <= 0xFDFF) ||
           (character >= 0xFE70 && character <= 0xFEFF) || (character >= 0x10800 && character <= 0x10FFF) ||
           (character >= 0x1E800 && character <= 0x1EFFF);
}

bool isDirectionControl(char32_t character) {
    return opensEmbedding(character) || opensIsolate(character) || character == popDirectionalFormatting ||
           character == popDirectionalIsolate || character == 0x061C || character == 0x200E || character == 0x200F;
}

std::u32string closed(std::u32string_view text) {
    std::u32string kept;
    std::vector<char32_t> open;
    for (const char32_t character : text) {
        if (opensEmbedding(character) || opensIsolate(character)) {
            open.push_back(character);
        } else if (character == popDirectionalFormatting) {
            // Within an isolate it closes only what was opened inside it.
            if (open.empty() || opensIsolate(open.back())) continue;
            open.pop_back();
        } else if (character == popDirectionalIsolate) {
            // It closes the innermost isolate with the embeddings in it. Without one of the text's own, it would close
            // the isolate that the text stands in.
            const auto isolate = std::find_if(open.rbegin(), open.rend(), opensIsolate);
            if (isolate == open.rend()) continue;
            open.erase(std::prev(isolate.base()), open.end());
        } else if (utf8::breaksLine(character)) {
            // It ends the paragraph or the line, and so every embedding in it.
            open.clear();
        }
        kept += character;
    }
    // The innermost first.
    std::u32string closings;
    for (const char32_t opener : open) {
        closings.insert(closings.begin(), opensIsolate(opener) ? popDirectionalIsolate : popDirectionalFormatting);
    }
    return kept + closings;
}

std::u32string cutShort(std::u32string_view kept) {
    return firstStrongIsolate + closed(kept) + U'…' + popDirectionalIsolate;
}

std::string isolate(std::string_view name, std::size_t longest) {
    if (name.empty()) return {};
    std::u32string characters = utf8::decode(name);
    const bool isCut = characters.size() > longest;
    if (isCut) characters.resize(longest - 1);
    for (char32_t& character : characters) {
        if (utf8::breaksLine(character)) character = U' ';
    }
    return utf8::encode(isCut ? cutShort(characters) : firstStrongIsolate + closed(characters) + popDirectionalIsolate);
}

} // namespace engine::bidi
