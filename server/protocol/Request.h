#pragma once

#include "game/net/wire/Json.h"
#include "game/net/wire/Protocol.h"
#include "server/store/Records.h"

namespace quarro::server {

/// A command whose members all have their types and ranges. What a command does not carry stays empty.
struct Request {
    Command command{};
    std::string userId;
    std::string token;

    /// The game or friendship that it is about.
    std::int64_t number = 0;
    Seconds createdTime = 0;
    /// The number of moves, with the one that it is about.
    int count = 0;
    /// For a promotion only the end square and the kind.
    Move move;
    EndTurnMessage message{};
    Setup setup;
    /// An alias or a user id.
    std::string otherPlayer;
    std::string pushId;
    std::string nick;
};

/// Nothing for an unknown command, or one that breaks its form.
std::optional<Request> readRequest(const Json& json);

} // namespace quarro::server
