#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/net/wire/Json.h"

namespace quarro {

/// A JSON value on its way out, as compact text. Anything that has a JSON form converts to one:
///
///     JsonText::object({{"seq", 3}, {"nick", nick}, {"games", JsonText::array(games)}}).text()
class JsonText {
public:
    using Member = std::pair<std::string_view, JsonText>;

    JsonText(std::nullptr_t = nullptr) : text_("null") {}
    JsonText(bool value) : text_(value ? "true" : "false") {}
    template <std::integral Integer> JsonText(Integer value) : text_(std::to_string(value)) {}
    template <class Enum>
    requires std::is_enum_v<Enum> JsonText(Enum name) : JsonText(static_cast<int>(name)) {}
    /// Always has a fraction part: 3 is written 3.0.
    JsonText(double value);
    JsonText(std::string_view value);
    JsonText(const std::string& value) : JsonText(std::string_view(value)) {}
    JsonText(const char* value) : JsonText(std::string_view(value)) {}
    JsonText(const Json& value) : text_(value.text()) {}

    /// The members stay in this order.
    static JsonText object(const std::vector<Member>& members);
    static JsonText array(const std::vector<JsonText>& elements);

    const std::string& text() const { return text_; }

private:
    /// Puts the bracket in place of the comma after the last element, if there is one.
    static JsonText close(std::string list, char bracket);

    std::string text_;
};

} // namespace quarro
