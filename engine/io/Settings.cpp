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
    return error == std::errc{} && rest == end ? value : fallback;
}

bool Settings::setString(std::string_view key, std::string_view value) {
    // Another program on the same file, such as a second window on the profile, may have stored changes since.
    // What this one could not store stays in its place.
    if (stored_) values_ = readPropertyList(file_).value_or(std::move(values_));
    const auto [entry, isNew] = values_.try_emplace(std::string(key));
    if (!isNew && entry->second == value && stored_) return true;

    entry->second = value;
    stored_ = writePropertyList(file_, values_);
    if (!stored_) log("Cannot write the settings to " + file_.string());
    return stored_;
}

bool Settings::setInteger(std::string_view key, int value) {
    return setString(key, std::to_string(value));
}

} // namespace engine
