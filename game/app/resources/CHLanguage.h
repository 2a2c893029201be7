#pragma once

#include <string>

#include "game/Util/EnumTable.h"
#include "game/Util/ZemUtil.h"
#include "game/app/resources/TextRegion.h"

namespace quarro {

/// The numbers are stored in the settings, so a new language goes last, before `Count`. Every table of languages
/// (docs/architecture.md lists them) is a `tableOf<lang>` or is walked by a test.
enum class lang { Korean, English, Russian, Spanish, Portuguese, Bengali, Polish, Count };

inline constexpr int languageCount = static_cast<int>(countOf<lang>);

/// The text table and the current language. A change shows on the screens that are built after it.
class CHLanguage {
public:
    CHLanguage() = delete;

    /// The text in the current language, or in English where that language lacks it.
    static std::string getText(textRegion id);
    /// The same, with its "%d" and "%s" replaced in order by the numbers and texts given.
    template <class... Values> static std::string formatText(textRegion id, const Values&... values) {
        return ZemUtil::format(getText(id), values...);
    }

    /// Makes the language the current one, stores it, and passes it on to the Bluetooth setup screens.
    static void setLanguage(lang language);
    /// The stored language: English when there is none, or none that we know.
    static lang getLanguage();
    /// Makes the stored language the current one.
    static void initLanguage();

    static std::string getFont();
};

} // namespace quarro
