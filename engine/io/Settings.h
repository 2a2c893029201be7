#pragma once

#include <string_view>

#include "engine/io/PropertyList.h"

namespace engine {

/// A key-value store in one file, written at every change. A damaged file reads as empty. A change keeps what
/// other programs have stored in the file since it was read.
class Settings {
public:
    explicit Settings(std::filesystem::path file);

    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInteger(std::string_view key, int fallback) const;

    /// False, with a line in the log, when the value could not be stored. It then holds for this run, and goes into
    /// the file with the next change that can be stored.
    bool setString(std::string_view key, std::string_view value);
    bool setInteger(std::string_view key, int value);

private:
    std::filesystem::path file_;
    PropertyList values_;
    /// What the last writes failed to store, to go on top of what another program has stored since.
    PropertyList unstored_;
};

} // namespace engine
