/*
 * Prints by explicit length, since a string_view need not be null-terminated.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void log(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace engine
