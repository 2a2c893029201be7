#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "host/desktop/link/LinkOptions.h"

namespace desktop {

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// What the command line asks for.
struct Options {
    std::filesystem::path profile;
    std::optional<WindowSize> size; ///< With none, the window fits the screen.
    std::string server;             ///< An http or https address that ends with "/".
    std::string email;              ///< The address to sign in with; empty to ask the player.
    std::string moreGamesPage;      ///< An http or https address, or empty.
    std::string storePage;          ///< An http or https address, or empty.
    LinkOptions link;
};

/// The program has nothing more to do: it has printed its help, its version, or one line on a bad option.
struct Exit {
    int status;
};

std::variant<Options, Exit> parseOptions(int argc, const char* const* argv);

} // namespace desktop
