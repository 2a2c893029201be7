/*
 * Reads one element of a friend list and works out which of its two parties is the friend.
 */
#include "game/net/CHFriendInfo.h"

namespace quarro {

std::optional<CHFriendInfo> CHFriendInfo::read(const Json& friendship, const std::string& playerId) {
    JsonRecord record(friendship);
    CHFriendInfo info;
    info.seq = record.integer("seq");
    info.status = record.integer("status");
    info.senderId = record.string("sender_id");
    info.senderNick = record.string("sender_nick");
    info.senderPoint = record.integer("sender_point");
    info.receiverId = record.string("receiver_id");
    info.receiverNick = record.string("receiver_nick");
    info.receiverPoint = record.integer("receiver_point");

    // Only the sender is compared. For player "a", a record from "a" to "b" and one from "b" to
    // "a" both give "b" as the friend, with the nickname and points of "b".
    const bool playerSent = info.senderId == playerId;
    info.friendId = playerSent ? info.receiverId : info.senderId;
    info.friendNick = playerSent ? info.receiverNick : info.senderNick;
    info.friendPoint = playerSent ? info.receiverPoint : info.senderPoint;
    return record.ifWhole(std::move(info));
}

} // namespace quarro
