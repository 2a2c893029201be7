#include "game/net/wire/Json.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/Utf8.h"

namespace quarro {
namespace {

bool startsWithHugeExponent(std::string_view text) {
    constexpr std::size_t tooLong = 8;
    if (!text.starts_with('e') && !text.starts_with('E')) return false;
    const std::string_view exponent = text.substr(1, tooLong);
    return exponent.size() == tooLong && exponent.find_first_not_of("+-0123456789") == std::string_view::npos;
}

/// Two kinds of text crash RapidJSON: deep nesting overflows the stack, and an exponent near the limit of an int
/// sends it past the end of its table of powers.
bool isSafeToParse(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') inString = !inString;
        if (inString) {
            if (c == '\\') ++i;
            continue;
        }
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') --depth;
        if (depth > Json::maxDepth || startsWithHugeExponent(text.substr(i))) return false;
    }
    return true;
}

/// Whether an object, at any depth, names a member twice. Readers disagree on which of the two holds, so such a text
/// says nothing for certain.
bool namesAMemberTwice(const rapidjson::Value& value) {
    if (value.IsArray()) return std::ranges::any_of(value.GetArray(), namesAMemberTwice);
    if (!value.IsObject()) return false;
    std::vector<std::string_view> names;
    for (const auto& member : value.GetObject()) {
        if (namesAMemberTwice(member.value)) return true;
        names.emplace_back(member.name.GetString(), member.name.GetStringLength());
    }
    std::ranges::sort(names);
    return std::ranges::adjacent_find(names) != names.end();
}

} // namespace

Json Json::parse(std::string_view text) {
    if (text.empty() || !isSafeToParse(text)) return {};
    auto document = std::make_shared<rapidjson::Document>();
    document->Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());

    Json json;
    if (!document->HasParseError() && !namesAMemberTwice(*document)) json.value_ = std::move(document);
    // RapidJSON lets the escape of half a surrogate pair through, as bytes that are no UTF-8.
    if (text.find("\\u") != std::string_view::npos && engine::utf8::repaired(json.text()) != json.text()) return {};
    return json;
}

bool Json::isNull() const {
    return value_ && value_->IsNull();
}

bool Json::isObject() const {
    return value_ && value_->IsObject();
}

bool Json::isArray() const {
    return value_ && value_->IsArray();
}

Json Json::operator[](std::string_view name) const {
    if (!isObject()) return {};
    for (const auto& member : value_->GetObject()) {
        if (std::string_view(member.name.GetString(), member.name.GetStringLength()) == name)
            return {*this, member.value};
    }
    return {};
}

std::vector<Json> Json::elements() const {
    std::vector<Json> elements;
    if (!isArray()) return elements;
    for (const rapidjson::Value& element : value_->GetArray()) elements.push_back({*this, element});
    return elements;
}

std::optional<int> Json::integer() const {
    if (!value_ || !value_->IsInt()) return std::nullopt;
    return value_->GetInt();
}

std::optional<std::int64_t> Json::integer64() const {
    if (!value_ || !value_->IsInt64()) return std::nullopt;
    return value_->GetInt64();
}

std::optional<double> Json::number() const {
    if (!value_ || !value_->IsNumber()) return std::nullopt;
    return value_->GetDouble();
}

std::optional<bool> Json::boolean() const {
    if (!value_ || !value_->IsBool()) return std::nullopt;
    return value_->GetBool();
}

std::optional<std::string> Json::string() const {
    if (!value_ || !value_->IsString()) return std::nullopt;
    return std::string(value_->GetString(), value_->GetStringLength());
}

std::string Json::text() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    if (!value_ || !value_->Accept(writer)) return "null";
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace quarro
