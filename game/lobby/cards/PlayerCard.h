#pragma once

#include "engine/scene/Node.h"
#include "game/Util/Prelude.h"
#include "game/net/CHFriendInfo.h"

namespace quarro {

/// The nickname and the points of the record's other party, with room for buttons on the right.
Ref<Node> makePlayerCard(const CHFriendInfo& player);

} // namespace quarro
