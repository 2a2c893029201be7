/*
 * Reads, replaces, removes and lists files, with failures told by the result. replace() writes a
 * draft, flushes it, renames it over the target and then flushes the folder; in any other order a
 * power cut could leave the name on incomplete content.
 */
#include "engine/io/Files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>

#include "engine/io/Descriptor.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t largestFile = 16 << 20;

bool writeAll(const Descriptor& file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(file.get(), content.data(), content.size());
        // A signal came before any byte was written, so the same call is repeated.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // A write may take only part of the content; the rest goes into the next round.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Makes a change to the folder's list of files survive a power cut, where the file system can.
void flushFolder(const Path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const Descriptor handle(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle) ::fsync(handle.get());
}

} // namespace

bool exists(const Path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool createFolder(const Path& folder) {
    std::error_code error;
    // True only when a folder was created. Its entry is in the parent's list, hence the "..".
    if (fs::create_directories(folder, error)) flushFolder(folder / "..");
    return fs::is_directory(folder, error);
}

std::optional<std::string> read(const Path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > largestFile) return std::nullopt;

    std::string content(size, '\0');
    std::ifstream stream(file, std::ios::binary);
    // Fails as well when the file has shrunk since its size was taken.
    if (!stream.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return content;
}

bool replace(const Path& file, std::string_view content) {
    // The draft shares the target's folder because a rename cannot cross file systems.
    std::string draft = file.parent_path() / ".draft-XXXXXX";
    const Descriptor handle(::mkostemp(draft.data(), O_CLOEXEC));
    if (!handle) return false;

    if (!writeAll(handle, content) || ::fsync(handle.get()) != 0 || ::rename(draft.c_str(), file.c_str()) != 0) {
        ::unlink(draft.c_str());
        return false;
    }
    flushFolder(file.parent_path());
    return true;
}

bool remove(const Path& file) {
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

std::vector<Path> list(const Path& folder) {
    std::vector<Path> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // A separate error code, so that one unreadable entry does not end the loop.
        if (std::error_code unreadable; entry->is_regular_file(unreadable)) found.push_back(entry->path());
    }
    return found;
}

} // namespace engine::files
