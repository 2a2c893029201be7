/*
 * Converts texts between Java's UTF-16 and the engine's UTF-8, with whole characters as the step
 * between. Characters from U+10000 up take two UTF-16 units, which toText joins and toJava splits.
 */
#include "host/jni/Java.h"

#include <vector>

#include "engine/core/Utf8.h"

namespace jni {
namespace {

constexpr char32_t beyondBasicPlane = 0x10000;
constexpr jchar highSurrogate = 0xD800;
constexpr jchar lowSurrogate = 0xDC00;
constexpr int surrogateBits = 10;
constexpr char32_t surrogateMask = (1U << surrogateBits) - 1;

bool isSurrogate(char32_t unit, jchar kind) {
    // Clearing the low ten bits leaves the start of the unit's block: 0xD83D becomes 0xD800, so it
    // is a high surrogate.
    return (unit & ~surrogateMask) == kind;
}

} // namespace

bool dropException(JNIEnv& env) {
    if (!env.ExceptionCheck()) return false;
    env.ExceptionClear();
    return true;
}

std::string toText(JNIEnv& env, jstring string) {
    if (!string) return {};
    const jsize length = env.GetStringLength(string);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env.GetStringRegion(string, 0, length, units.data());

    // A surrogate that stays single is no character, and is encoded as U+FFFD.
    std::u32string characters;
    for (const jchar unit : units) {
        // The high half was stored as it came and is replaced once its low half follows. A joined
        // character is at least 0x10000, so it cannot pass for a high half again.
        if (isSurrogate(unit, lowSurrogate) && !characters.empty() && isSurrogate(characters.back(), highSurrogate)) {
            characters.back() =
                beyondBasicPlane + ((characters.back() & surrogateMask) << surrogateBits) + (unit & surrogateMask);
        } else {
            characters += char32_t{unit};
        }
    }
    return engine::utf8::encode(characters);
}

jstring toJava(JNIEnv& env, std::string_view text) {
    std::vector<jchar> units;
    units.reserve(text.size() + 1); // Never a null array.
    for (const char32_t character : engine::utf8::decode(text)) {
        if (character < beyondBasicPlane) {
            units.push_back(static_cast<jchar>(character));
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper bits give 0x3D and so the unit 0xD83D.
            units.push_back(static_cast<jchar>(highSurrogate + ((character - beyondBasicPlane) >> surrogateBits)));
            // Nothing is subtracted here, since 0x10000 has no bits among the lowest ten: U+1F600
            // leaves 0x200, which gives 0xDE00.
            units.push_back(static_cast<jchar>(lowSurrogate + (character & surrogateMask)));
        }
    }
    return env.NewString(units.data(), static_cast<jsize>(units.size()));
}

} // namespace jni
