#pragma once

#include <set>

#include "game/net/wire/Protocol.h"
#include "server/Notices.h"
#include "server/rules/Referee.h"
#include "server/store/Store.h"

namespace quarro::server {

/// By how much the devices' idea of a clock may differ from the server's.
inline constexpr Seconds clockTolerance = 3;

/// What the commands work on, and the steps that several of them share.
class World {
public:
    World(const std::filesystem::path& data, const Notices& toTell) : store(data), notices(toTell) {}

    Store store;
    Referee referee{store};
    const Notices notices;
    /// The devices whose waiting pushes go out at the next commit.
    std::set<Digest> dueDevices;

    Seconds now() const { return now_; }
    /// Sets the time, ends the games that were abandoned by then, and forgets what is too old to be asked for.
    void moveTo(Seconds now);
    /// Drops all that it has in memory, after the store was rolled back.
    void forget();

    /// A player by an alias, or by a user id that the asker knows.
    std::optional<Player> playerKnownAs(const std::string& id);
    bool hasFreeSlot(PlayerId player);
    void push(PlayerId player, PushKind kind, const Game& game);

    /// Ends a running game and counts it for both players. A draw's winner is nobody.
    void finish(Game& game, Ending ending, PlayerId winner = PlayerId::Nobody);
    /// The side to move loses.
    void finishOnTime(Game& game);

private:
    Seconds now_ = 0;
};

} // namespace quarro::server
