#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarro::server {

/// The decoded value of a field of a posted form. A "+" stays a "+": no value of ours holds a blank.
std::optional<std::string> formField(std::string_view form, std::string_view name);

} // namespace quarro::server
