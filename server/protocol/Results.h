#pragma once

#include "game/net/wire/JsonText.h"
#include "server/store/Store.h"

// The records inside answers. Every player in them stands under an alias, the asker too.

namespace quarro::server {

JsonText userRecord(Store& store, const Player& player);
JsonText slotRecord(Store& store, const Game& game);
JsonText finishedRecord(Store& store, const Game& game);
JsonText replayRecord(Store& store, const Game& game);
JsonText friendList(Store& store, PlayerId player);
JsonText rankRecord(const Player& player);
JsonText turnRecord(const Turn& turn);

template <class T, class Write> JsonText listOf(const std::vector<T>& items, const Write& write) {
    std::vector<JsonText> elements;
    elements.reserve(items.size());
    for (const T& item : items) elements.push_back(write(item));
    return JsonText::array(elements);
}

/// Puts the asker's user id in the place of the asker's alias. It is the last step before an answer leaves, so no
/// other id can be in one, and the answers that are kept for retries hold none.
std::string withOwnUserId(std::string_view answer, const Player& asker, std::string_view userId);

} // namespace quarro::server
