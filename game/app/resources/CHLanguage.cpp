#include "game/app/resources/CHLanguage.h"

#include "engine/Engine.h"
#include "game/app/bridge/CHNative.h"
#include "game/app/resources/texts/TextColumn.h"
#include "game/btplay/ZemBluetoothManager.h"

namespace quarro {
namespace {

constexpr std::string_view languageKey = "language";

/// In the order of `lang`.
constexpr std::array<const texts::TextColumn*, languageCount> table{
    &texts::korean,     &texts::english, &texts::russian, &texts::spanish,
    &texts::portuguese, &texts::bengali, &texts::polish,
};

struct CurrentLanguage {
    lang language = lang::English;
};

/// The Bluetooth setup screens have texts of their own, in three languages.
std::string_view setupLanguageCode(lang language) {
    if (language == lang::Korean) return "ko";
    return language == lang::Russian ? "ru" : "en";
}

} // namespace

std::string CHLanguage::getText(textRegion id) {
    const auto row = static_cast<std::size_t>(id);
    const std::string_view text = (*table[static_cast<std::size_t>(shared<CurrentLanguage>().language)])[row];
    return std::string(text.empty() ? texts::english[row] : text);
}

void CHLanguage::setLanguage(lang language) {
    shared<CurrentLanguage>().language = language;
    settings().setInteger(languageKey, static_cast<int>(language));
    ZemBluetoothManager::setLanguage(setupLanguageCode(language));
}

lang CHLanguage::getLanguage() {
    const int stored = settings().getInteger(languageKey, static_cast<int>(lang::English));
    return stored >= 0 && stored < languageCount ? static_cast<lang>(stored) : lang::English;
}

void CHLanguage::initLanguage() {
    setLanguage(getLanguage());
}

std::string CHLanguage::getFont() {
    return CHNative::getSystemFontName();
}

} // namespace quarro
