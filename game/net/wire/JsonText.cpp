/*
 * Builds JSON text by joining parts for objects and arrays, and through RapidJSON for doubles and
 * strings, which need its formatting and escaping.
 */
#include "game/net/wire/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace quarro {

JsonText::JsonText(double value) {
    rapidjson::StringBuffer buffer;
    // The writer refuses NaN and infinity, which JSON cannot express; they become null.
    text_ = rapidjson::Writer(buffer).Double(value) ? buffer.GetString() : "null";
}

JsonText::JsonText(std::string_view value) {
    rapidjson::StringBuffer buffer;
    // An empty view may hold a null pointer, which the writer does not accept.
    rapidjson::Writer(buffer).String(value.empty() ? "" : value.data(), value.size());
    text_ = buffer.GetString();
}

JsonText JsonText::object(const std::vector<Member>& members) {
    std::string list = "{";
    for (const auto& [name, value] : members) list += JsonText(name).text_ + ':' + value.text_ + ',';
    return close(std::move(list), '}');
}

JsonText JsonText::array(const std::vector<JsonText>& elements) {
    std::string list = "[";
    for (const JsonText& element : elements) list += element.text_ + ',';
    return close(std::move(list), ']');
}

JsonText JsonText::close(std::string list, char bracket) {
    // An empty list has no comma to drop: "{" simply becomes "{}".
    if (list.ends_with(',')) list.pop_back();
    JsonText json;
    json.text_ = std::move(list) + bracket;
    return json;
}

} // namespace quarro
