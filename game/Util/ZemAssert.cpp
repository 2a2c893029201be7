/*
 * Formats the place of a failed check into one line for the engine's log.
 */
#include "game/Util/ZemAssert.h"

#include "engine/core/Log.h"
#include "game/Util/ZemUtil.h"

namespace quarro {

void logFailedAssertion(const char* file, const char* function, int line) {
    engine::log(ZemUtil::format("%s function:%s line:%d", file, function, line));
}

} // namespace quarro
