#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The top-level dictionary of an XML property list, every value as its text.
using PropertyList = std::map<std::string, std::string, std::less<>>;

/// Nothing for a missing or damaged file. Values that are no string or number are left out.
std::optional<PropertyList> readPropertyList(const std::filesystem::path& file);

/// Replaces the file atomically and durably. Every value is written as a string.
[[nodiscard]] bool writePropertyList(const std::filesystem::path& file, const PropertyList& list);

} // namespace engine
