#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace quarro {

/// How many values an enum has whose last enumerator, `Count`, is none of them and counts the others.
template <class Enum> inline constexpr std::size_t countOf = static_cast<std::size_t>(Enum::Count);

/// A table with one row for each value of `Enum`, in the order of their numbers.
template <class Enum, class Row> using TableOf = std::array<Row, countOf<Enum>>;

/// The table with these rows. It does not compile with a row too few or too many, so that a value added to the enum
/// is not built until every table of it has the new row.
template <class Enum, class Row, std::size_t rows> consteval TableOf<Enum, Row> tableOf(Row (&&given)[rows]) {
    static_assert(rows == countOf<Enum>, "a table needs one row for each value of its enum, in their order");
    return std::to_array(std::move(given));
}

/// Every value of `Enum`, in the order of their numbers.
template <class Enum>
inline constexpr TableOf<Enum, Enum> everyValueOf = [] {
    TableOf<Enum, Enum> values{};
    for (std::size_t value = 0; value < countOf<Enum>; ++value) values[value] = static_cast<Enum>(value);
    return values;
}();

} // namespace quarro
