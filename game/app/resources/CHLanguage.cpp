/*
 * Looks up texts by language and row, and keeps the chosen language in two places: in shared
 * memory for `getText`, and in the settings for the next start. `setLanguage` writes both;
 * `getLanguage` reads only the settings. Until `initLanguage` or `setLanguage` has run, texts come
 * out in English whatever is stored.
 */
#include "game/app/resources/CHLanguage.h"

#include "engine/Engine.h"
#include "game/app/bridge/CHNative.h"
#include "game/app/resources/texts/TextColumn.h"
#include "game/btplay/ZemBluetoothManager.h"

namespace quarro {
namespace {

constexpr std::string_view languageKey = "language";

/// The Bluetooth setup screens have texts of their own, in Korean, Russian and English.
constexpr auto setupLanguageCodes = tableOf<lang, std::string_view>({
    "ko", // Korean
    "en", // English
    "ru", // Russian
    "en", // Spanish
    "en", // Portuguese
    "en", // Bengali
    "en", // Polish
});

struct CurrentLanguage {
    lang language = lang::English;
};

} // namespace

std::string CHLanguage::getText(textRegion id) {
    const auto row = static_cast<std::size_t>(id);
    // The language picks the column and the id the row, so every column must keep the order of
    // `textRegion`.
    const std::string_view text = (*texts::columns[static_cast<std::size_t>(shared<CurrentLanguage>().language)])[row];
    return std::string(text.empty() ? texts::english[row] : text);
}

void CHLanguage::setLanguage(lang language) {
    shared<CurrentLanguage>().language = language;
    settings().setInteger(languageKey, static_cast<int>(language));
    ZemBluetoothManager::setLanguage(setupLanguageCodes[static_cast<std::size_t>(language)]);
}

lang CHLanguage::getLanguage() {
    const int stored = settings().getInteger(languageKey, static_cast<int>(lang::English));
    // With seven languages 0 to 6 are accepted; a stored 7 or -1 gives English instead of an index
    // outside the tables.
    return stored >= 0 && stored < languageCount ? static_cast<lang>(stored) : lang::English;
}

void CHLanguage::initLanguage() {
    // Also writes the value back, so an unknown number in the settings is replaced by that of
    // English.
    setLanguage(getLanguage());
}

std::string CHLanguage::getFont() {
    return CHNative::getSystemFontName();
}

} // namespace quarro
