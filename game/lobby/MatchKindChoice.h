#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "game/Util/Prelude.h"

namespace quarro {

/// What becomes of the choice when the player has played too few matches for a ranked one, and is told so.
enum class AfterRefusal { StaysOpen, Closes };

/// Asks over the running scene for a normal or a ranked match. `onChosen` runs only while `screen` is open.
void chooseMatchKind(Node* screen, AfterRefusal afterRefusal, std::function<void(bool ranked)> onChosen);

} // namespace quarro
