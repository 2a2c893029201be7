#pragma once

#include <string>
#include <string_view>

namespace quarro::server {

/// What is stored in place of a user id or a push id: it tells the id again, but does not give it away.
using Digest = std::string;

/// HMAC-SHA-256, in hexadecimal.
Digest digestOf(std::string_view secret, std::string_view salt);

/// 128 bits that nobody can guess, in hexadecimal.
std::string randomKey();

} // namespace quarro::server
