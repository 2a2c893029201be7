/*
 * Keeps a property list in memory and writes it whole at a change. Getters read `values_` alone;
 * setString() first reloads the file and lays `unstored_` over it. An entry stays in `unstored_`
 * until a write succeeds, so a failed change is not lost to the next reload.
 */
#include "engine/io/Settings.h"

#include <charconv>

#include "engine/core/Log.h"

namespace engine {

Settings::Settings(std::filesystem::path file)
    : file_(std::move(file)), values_(readPropertyList(file_).value_or(PropertyList{})) {}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const auto entry = values_.find(key);
    return entry == values_.end() ? std::string(fallback) : entry->second;
}

int Settings::getInteger(std::string_view key, int fallback) const {
    const std::string text = getString(key);
    const char* const end = text.data() + text.size();
    int value = 0;
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number in range: "12px" stops before the end and gives the
    // fallback, as does empty text.
    return error == std::errc{} && rest == end ? value : fallback;
}

bool Settings::setString(std::string_view key, std::string_view value) {
    // Another program on the same file, such as a second window on the profile, may have stored changes since.
    // What this one could not store goes on top of them.
    if (std::optional<PropertyList> stored = readPropertyList(file_)) {
        values_ = std::move(*stored);
        for (const auto& [unstoredKey, unstoredValue] : unstored_) values_.insert_or_assign(unstoredKey, unstoredValue);
    }
    const auto [entry, isNew] = values_.try_emplace(std::string(key));
    // Equal values skip the write only if nothing awaits storing. A new key is written even when
    // its value is empty.
    if (!isNew && entry->second == value && unstored_.empty()) return true;

    entry->second = value;
    unstored_.insert_or_assign(std::string(key), std::string(value));
    if (!writePropertyList(file_, values_)) {
        log("Cannot write the settings to " + file_.string());
        return false;
    }
    unstored_.clear();
    return true;
}

bool Settings::setInteger(std::string_view key, int value) {
    return setString(key, std::to_string(value));
}

} // namespace engine
