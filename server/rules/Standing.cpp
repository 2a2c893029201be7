/*
 * Reckons prices, kings and points from the values it is given, and changes nothing but the Player
 * passed in. payKings counts only the kings already there, so refillKings must come before it.
 */
#include "server/rules/Standing.h"

#include <algorithm>
#include <cmath>

namespace quarro::server {
namespace {

constexpr int rewardKings = 10;
constexpr double eloFactor = 32;

} // namespace

int priceOf(const Game& game) {
    if (game.phase == Phase::Invited) return invitationPrice;
    return game.setup.ranked ? rankedGamePrice : normalGamePrice;
}

int priceOfNextNick(const Player& player) {
    return static_cast<int>(nicknamePrice(player.nickChanges));
}

void refillKings(Player& player, Seconds now) {
    const Seconds returned = std::min<Seconds>((now - player.kingsTime) / secondsPerKing, fullKings - player.kings);
    if (returned <= 0) return;
    player.kings += static_cast<int>(returned);
    // Moves on by whole kings only, so a begun one keeps its time: after 2.5 periods, two are
    // added and half a period stays.
    player.kingsTime += returned * secondsPerKing;
}

bool payKings(Player& player, int price, Seconds now) {
    if (player.kings < price) return false;
    // Time spent with a full purse brings no king back.
    if (player.kings >= fullKings) player.kingsTime = now;
    player.kings -= price;
    return true;
}

bool grantReward(Player& player, Seconds now) {
    if (now - player.rewardTime < hour) return false;
    player.kings += rewardKings;
    player.rewardTime = now;
    return true;
}

int eloGain(int points, int opponentPoints, double score) {
    // With 1000 points against 1200 this is about 0.24, so a win gains 24 and a draw 8.
    const double expected = 1 / (1 + std::pow(10.0, (opponentPoints - points) / 400.0));
    return static_cast<int>(std::lround(eloFactor * (score - expected)));
}

} // namespace quarro::server
