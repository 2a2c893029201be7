/*
 * Keeps a lasting failure from flooding the log by remembering the lines already written until
 * ended reports the count and starts afresh.
 */
#include "server/RepeatedFailure.h"

#include <utility>

#include "engine/core/Log.h"

namespace quarro::server {

void RepeatedFailure::happened(const std::string& line) {
    ++times_;
    if (logged_.size() < mostLines && logged_.insert(line).second) engine::log(line);
}

void RepeatedFailure::ended() {
    if (times_ == 0) return;
    engine::log(ending_(std::exchange(times_, 0)));
    logged_.clear();
}

} // namespace quarro::server
