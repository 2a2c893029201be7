#pragma once

#include <filesystem>

namespace test {

/// A new, empty folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The root of the source tree, for assets and fixtures.
std::filesystem::path sourceFolder();

} // namespace test
