#pragma once

#include <string>

namespace quarro {

enum class LoadStatus {
    Read = 0,
    Unreadable = 1, ///< Missing, no saved game, or damaged.
    OtherVersion = 2,
};

/// What a saved game holds besides its moves and its time limit.
struct ChessPlayInfo {
    std::string whiteName;
    std::string blackName;
    std::string savedTime;
    LoadStatus status = LoadStatus::Read;
};

} // namespace quarro
