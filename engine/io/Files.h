#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// File operations that report their failures and never throw.
namespace engine::files {

using Path = std::filesystem::path;

bool exists(const Path& path);

/// Creates the folder and its parents. True when the folder is there afterwards.
[[nodiscard]] bool createFolder(const Path& folder);

/// Nothing for what is missing, unreadable, no regular file, or far larger than any file of ours.
std::optional<std::string> read(const Path& file);

/// Writes the file atomically and durably, for its owner's eyes only. After a failure or a kill the old
/// content is still whole.
[[nodiscard]] bool replace(const Path& file, std::string_view content);

/// True when the file is gone afterwards.
[[nodiscard]] bool remove(const Path& file);

/// The regular files of a folder, in the order in which the system lists them.
std::vector<Path> list(const Path& folder);

} // namespace engine::files
