// What a frame of a running game costs in a window of 540 x 960. We aim at no more than 2 ms for a full redraw, and
// at next to nothing for a frame in which nothing has changed.

#include <benchmark/benchmark.h>

#include "backend/SoftwareCanvas.h"
#include "tests/support/App.h"
#include "tests/support/Play.h"

namespace test {
namespace {

/// An offline game in its opening, with a piece selected, in a window that is up to date.
class RunningGame : public App {
public:
    RunningGame() {
        startOfflineGame(*this, {.timeIndex = 3});
        play(*this, "e2e4 d7d5 e4d5 d8d5 b1c3");
        tapSquare(*this, "d5");
        frameAfter(1s);
    }

    /// False when there was nothing to paint.
    bool frameAfter(engine::Duration time) {
        clock().advance(time);
        engine().runFrame();
        return engine().draw(canvas_);
    }

private:
    engine::Handle<SDL_Surface, SDL_FreeSurface> window_{
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888)};
    backend::SoftwareCanvas canvas_{*window_, engine().designSize()};
};

void fullRedraw(benchmark::State& state) {
    RunningGame game;
    for ([[maybe_unused]] auto round : state) {
        game.engine().invalidate();
        if (!game.frameAfter({})) state.SkipWithError("Nothing was painted");
    }
}
BENCHMARK(fullRedraw)->Unit(benchmark::kMicrosecond);

void frameWithAClockTick(benchmark::State& state) {
    RunningGame game;
    for ([[maybe_unused]] auto round : state) {
        if (!game.frameAfter(1s)) state.SkipWithError("Nothing was painted");
    }
}
BENCHMARK(frameWithAClockTick)->Unit(benchmark::kMicrosecond);

void idleFrame(benchmark::State& state) {
    RunningGame game;
    for ([[maybe_unused]] auto round : state) {
        if (game.frameAfter({})) state.SkipWithError("Something was painted");
    }
}
BENCHMARK(idleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace test
