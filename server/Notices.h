#pragma once

#include <optional>

namespace quarro::server {

/// What the operator tells the clients.
struct Notices {
    /// Nobody can connect. Games that are on screen go on.
    bool maintenance = false;
    /// An older client asks its player to update.
    int newestVersion = 7;
    /// The advertising settings. One that is left out leaves the client's own.
    std::optional<int> admob;
    std::optional<int> vungle;
    std::optional<int> adbuddiz;
};

} // namespace quarro::server
