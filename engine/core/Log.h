#pragma once

#include <string_view>

namespace engine {

/// Writes one line to the system log, which is standard error.
void log(std::string_view line);

} // namespace engine
