#include "server/commands/Commands.h"

// Every answer is the whole list, also when the other party was quicker and nothing changed.

namespace quarro::server::commands {
namespace {

/// Either party ends a friendship, or a request for one. A request that was accepted meanwhile stays.
Answer dissolve(Call& call, bool accepted) {
    if (const std::optional<Friendship> friendship = call.store.friendship(call.request.number)) {
        if (friendship->sender != call.asker.id && friendship->receiver != call.asker.id) return ResultCode::Forbidden;
        if (friendship->accepted == accepted) call.store.removeFriendship(friendship->number);
    }
    return myFriends(call);
}

} // namespace

Answer myFriends(Call& call) {
    return friendList(call.store, call.asker.id);
}

Answer requestFriend(Call& call) {
    const std::optional<Player> other = call.store.playerWithUserId(call.store.digest(call.request.otherPlayer));
    if (!other) return ResultCode::UnregisteredAddress;
    if (other->id == call.asker.id) return ResultCode::Refused;
    if (!call.store.friendshipBetween(call.asker.id, other->id)) call.store.addFriendRequest(call.asker.id, other->id);
    return myFriends(call);
}

Answer acceptFriend(Call& call) {
    if (const std::optional<Friendship> friendship = call.store.friendship(call.request.number)) {
        if (friendship->receiver != call.asker.id) return ResultCode::Forbidden;
        call.store.acceptFriendship(friendship->number);
    }
    return myFriends(call);
}

Answer notAcceptFriend(Call& call) {
    return dissolve(call, false);
}

Answer breakFriend(Call& call) {
    return dissolve(call, true);
}

} // namespace quarro::server::commands
