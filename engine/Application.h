#pragma once

#include <vector>

#include "engine/platform/Host.h"

namespace engine {

/// Bits per pixel of each plane of the drawing surface.
struct SurfaceAttributes {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
};

/// What a program tells the engine about itself.
class Application {
public:
    virtual ~Application() = default;

    /// False gives up the launch.
    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
    /// Asked before there is an engine.
    virtual SurfaceAttributes surfaceAttributes() const = 0;
    /// Asked before there is an engine.
    virtual std::vector<NativeMethod> nativeMethods() const = 0;
};

} // namespace engine
