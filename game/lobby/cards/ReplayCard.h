#pragma once

#include "engine/scene/Node.h"
#include "game/Util/Prelude.h"
#include "game/lobby/cards/CHReplayInfo.h"

namespace quarro {

/// Who played a finished game, when and how it ended, and what it did to their points.
Ref<Node> makeReplayCard(const CHReplayInfo& game);

} // namespace quarro
