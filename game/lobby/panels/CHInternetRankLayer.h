#pragma once

#include "game/lobby/cards/CardList.h"
#include "game/lobby/panels/LobbyPanel.h"
#include "game/net/CHFriendInfo.h"
#include "game/net/ServerAnswer.h"

namespace quarro {

/// The players with the most points, in the server's order.
class CHInternetRankLayer : public LobbyPanel {
public:
    CHInternetRankLayer();
    static Ref<CHInternetRankLayer> create() { return make<CHInternetRankLayer>(); }

private:
    void httpSendRequestRank();
    void httpResponseRequestRank(const ServerAnswer& answer);

    /// Of each record only the other party is filled in.
    CardList<CHFriendInfo>* rows_;
};

} // namespace quarro
