#pragma once

#include "server/World.h"
#include "server/protocol/Request.h"
#include "server/protocol/Results.h"

namespace quarro::server {

struct Answer {
    Answer(JsonText success) : result(std::move(success)) {}
    Answer(ResultCode refusal) : code(refusal) {}

    ResultCode code = ResultCode::Success;
    JsonText result;
};

/// For an honest request that came too late to apply. A failure code would end the player's application.
inline Answer overtaken() {
    return JsonText(nullptr);
}

/// One command under way.
struct Call {
    World& world;
    Store& store;
    const Request& request;
    /// With the kings of this moment. Nobody, if the user id is not registered.
    Player asker;
};

/// Carries out a command object, and returns the whole answer as JSON text.
std::string carryOut(World& world, const Json& command);

/// One function for each command. One that refuses has changed nothing.
namespace commands {

// Account.cpp
Answer version(Call& call);
Answer adInfo(Call& call);
Answer connect(Call& call);
Answer registerPlayer(Call& call);
Answer userData(Call& call);
Answer updateNick(Call& call);
Answer coinReward(Call& call);

// Slots.cpp
Answer createGame(Call& call);
Answer searchGame(Call& call);
Answer joinGame(Call& call);
Answer deleteGame(Call& call);
Answer inviteYes(Call& call);
Answer inviteNo(Call& call);

// Turns.cpp, for a running game of the asker's.
Answer addSoo(Call& call, Game& game);
Answer promotePawn(Call& call, Game& game);
Answer turnChange(Call& call, Game& game);
Answer agreeDraw(Call& call, Game& game);
Answer resign(Call& call, Game& game);
Answer timeOut(Call& call, Game& game);

// History.cpp; the first two for any game of the asker's.
Answer gameData(Call& call, Game& game);
Answer fetchData(Call& call, Game& game);
Answer recent(Call& call);
Answer searchRecent(Call& call);
Answer recentData(Call& call);
Answer rank(Call& call);

// Friends.cpp
Answer myFriends(Call& call);
Answer requestFriend(Call& call);
Answer acceptFriend(Call& call);
Answer notAcceptFriend(Call& call);
Answer breakFriend(Call& call);

} // namespace commands
} // namespace quarro::server
