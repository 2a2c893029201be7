#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

class Clock;
class Graphics;
class Host;
class HttpClient;

/// All that an engine needs from outside. The four services must outlive it.
struct Platform {
    Clock& clock;
    Graphics& graphics;
    HttpClient& http;
    Host& host;
    std::filesystem::path assets;
    std::filesystem::path profile; ///< The writable folder.
    /// What the application was started with, such as "server".
    std::map<std::string, std::string, std::less<>> options;
    /// Called from any thread when an event has been queued, to end the wait for the next frame.
    std::function<void()> wake;
};

} // namespace engine
