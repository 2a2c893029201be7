#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

/// The game is written in the engine's words, so it uses them unqualified.
namespace quarro {
using namespace engine;
using namespace std::chrono_literals;
} // namespace quarro
