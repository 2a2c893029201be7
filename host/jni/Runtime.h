#pragma once

#include <span>

#include "backend/CurlHttpClient.h"
#include "backend/SoftwareCanvas.h"
#include "backend/SoftwareGraphics.h"
#include "engine/Engine.h"
#include "host/jni/ActivityHost.h"

namespace jni {

/// An engine with all that it needs, painting into memory that the activity owns.
class Runtime {
public:
    struct Options {
        std::filesystem::path assets;
        std::filesystem::path profile;
        std::string server;
        std::string moreGamesPage;
    };

    Runtime(JNIEnv& env, const Options& options, std::unique_ptr<engine::Application> application);

    engine::Engine& engine() { return engine_; }

    /// False when nothing has changed, or `pixels` cannot hold a picture of that size.
    bool draw(std::span<std::byte> pixels, int width, int height);
    /// Is ignored until something has been drawn.
    void touch(engine::TouchPhase phase, engine::Point pixel);

private:
    engine::SystemClock clock_;
    backend::SoftwareGraphics graphics_;
    backend::CurlHttpClient http_;
    ActivityHost host_;
    engine::Engine engine_;
    engine::Handle<SDL_Surface, SDL_FreeSurface> surface_;
    std::optional<backend::SoftwareCanvas> canvas_;
};

} // namespace jni
