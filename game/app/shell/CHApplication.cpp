#include "game/app/shell/CHApplication.h"

#include "engine/Engine.h"

namespace quarro {

bool CHApplication::onLaunch() {
    Engine& engine = Engine::current();
    if (!engine.view()) engine.view() = View{"My Game"};
    engine.view()->designSize = {1080, 1920};
    engine.setFrameInterval(Duration(1s) / 60);
    return true;
}

void CHApplication::onBackground() {
    stage().pause();
}

void CHApplication::onForeground() {
    stage().resume();
}

SurfaceAttributes CHApplication::surfaceAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

std::vector<NativeMethod> CHApplication::nativeMethods() const {
    return {};
}

} // namespace quarro
