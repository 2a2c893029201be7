#pragma once

#include "game/net/wire/Protocol.h"
#include "server/store/Records.h"

// What a player has: slots, kings and points.

namespace quarro::server {

inline constexpr int slotCount = 5;
inline constexpr int startingPoints = 1000;
inline constexpr Seconds hour = 3600;

/// What the creator pays for a game that has not started, and gets back if it never does.
int priceOf(const Game& game);
int priceOfNextNick(const Player& player);

/// Adds the kings that have come back by now. They follow from the time alone, so this need not be saved.
void refillKings(Player& player, Seconds now);
/// False, with nothing changed, when the player has too few.
[[nodiscard]] bool payKings(Player& player, int price, Seconds now);
/// Pays for a watched advertisement. False, with nothing changed, within an hour of the last one.
[[nodiscard]] bool grantReward(Player& player, Seconds now);

/// What a player gains by Elo's rule, and the opponent loses. `score` is 1 for a win, 0.5 for a draw, 0 for a loss.
int eloGain(int points, int opponentPoints, double score);

} // namespace quarro::server
