#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <rapidjson/fwd.h>

namespace quarro {

/// A JSON value from outside, of which nothing is assumed: any question may be asked of any value, also of one
/// that is missing. Copies are cheap, and each keeps the whole document alive.
class Json {
public:
    static constexpr int maxDepth = 32;

    /// A missing value.
    Json() = default;
    /// Missing unless the text is one JSON value in UTF-8, nested no deeper than `maxDepth`, in which no object names
    /// a member twice.
    static Json parse(std::string_view text);

    /// True for a null too.
    bool exists() const { return value_ != nullptr; }
    bool isNull() const;
    bool isObject() const;
    bool isArray() const;

    /// A member of an object; missing if this is none.
    Json operator[](std::string_view name) const;
    /// The elements of an array; empty if this is none.
    std::vector<Json> elements() const;

    /// A number without a fraction part that fits the type.
    std::optional<int> integer() const;
    std::optional<std::int64_t> integer64() const;
    /// Any number.
    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    std::optional<std::string> string() const;

    /// The value as compact JSON text; "null" if it is missing.
    std::string text() const;

private:
    Json(const Json& parent, const rapidjson::Value& part) : value_(parent.value_, &part) {}

    std::shared_ptr<const rapidjson::Value> value_;
};

/// Reads a record member by member, and remembers whether any was missing or of the wrong type. Such a member
/// reads as zero or empty, and the record is then to be refused whole.
class JsonRecord {
public:
    explicit JsonRecord(Json object) : object_(std::move(object)), whole_(object_.isObject()) {}

    int integer(std::string_view name) { return require(object_[name].integer()); }
    std::int64_t integer64(std::string_view name) { return require(object_[name].integer64()); }
    double number(std::string_view name) { return require(object_[name].number()); }
    bool boolean(std::string_view name) { return require(object_[name].boolean()); }
    std::string string(std::string_view name) { return require(object_[name].string()); }
    /// An integer that stands for yes unless it is 0.
    bool flag(std::string_view name) { return integer(name) != 0; }
    /// The number of an enumerator, from 0 to `last`.
    template <class Enum> Enum enumerator(std::string_view name, Enum last) {
        return static_cast<Enum>(integerIn(name, 0, static_cast<int>(last)));
    }
    int integerIn(std::string_view name, int least, int most) {
        const auto value = object_[name].integer();
        return require(value >= least && value <= most ? value : std::nullopt);
    }
    bool isNull(std::string_view name) const { return object_[name].isNull(); }

    /// Takes in a part of the record that was read elsewhere.
    template <class T> T require(std::optional<T> part) {
        if (part) return std::move(*part);
        whole_ = false;
        return T{};
    }

    bool isWhole() const { return whole_; }
    /// What was read, if all of it could be.
    template <class T> std::optional<T> ifWhole(T record) const {
        if (!whole_) return std::nullopt;
        return record;
    }

private:
    Json object_;
    bool whole_;
};

/// Reads every element with `read`, which returns an optional. Nothing unless this is an array and all can be read.
template <class Read, class T = typename std::invoke_result_t<Read, const Json&>::value_type>
std::optional<std::vector<T>> readList(const Json& array, const Read& read) {
    if (!array.isArray()) return std::nullopt;
    std::vector<T> list;
    for (const Json& element : array.elements()) {
        std::optional<T> record = read(element);
        if (!record) return std::nullopt;
        list.push_back(std::move(*record));
    }
    return list;
}

} // namespace quarro
