#pragma once

/// Yields the condition. When it is false, a line in the system log says where, and the program goes on.
#define ZEM_ASSERT(condition) ((condition) || (::quarro::logFailedAssertion(__FILE__, __func__, __LINE__), false))

namespace quarro {

void logFailedAssertion(const char* file, const char* function, int line);

} // namespace quarro
