/*
 * Puts a nick and points on a low card, both with the end limit that leaves the button space free.
 */
#include "game/lobby/cards/PlayerCard.h"

#include "game/lobby/LobbyLook.h"

namespace quarro {

Ref<Node> makePlayerCard(const CHFriendInfo& player) {
    const Ref<Node> card = makeCard(lowCardHeight);
    addNick(*card, player.friendNick, 48, {30, 180}, cardTextEndBesideButton);
    addPoints(*card, std::to_string(player.friendPoint), {30, 100}, cardTextEndBesideButton);
    return card;
}

} // namespace quarro
