#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "game/app/resources/CHLanguage.h"
#include "game/app/resources/TextRegion.h"

namespace quarro::texts {

/// One language's texts by id. An empty one is a text that the language lacks.
using TextColumn = std::array<std::string_view, textCount>;

struct Cell {
    textRegion id;
    std::string_view text;
};

constexpr TextColumn columnOf(std::initializer_list<Cell> cells) {
    TextColumn column;
    for (const Cell& cell : cells) column[static_cast<std::size_t>(cell.id)] = cell.text;
    return column;
}

extern const TextColumn korean, english, russian, spanish, portuguese, bengali, polish;

/// Each language's file of texts.
inline constexpr auto columns = tableOf<lang, const TextColumn*>({
    &korean,
    &english,
    &russian,
    &spanish,
    &portuguese,
    &bengali,
    &polish,
});

} // namespace quarro::texts
