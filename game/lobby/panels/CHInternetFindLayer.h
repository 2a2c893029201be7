#pragma once

#include "game/lobby/cards/CardList.h"
#include "game/lobby/panels/LobbyPanel.h"
#include "game/net/CHGameInfo.h"
#include "game/net/ServerAnswer.h"

namespace quarro {

enum class FindState { Normal = 0, Ranked = 1 };

/// Which kind of game a search is for.
class CHInternetFindStateController {
public:
    void setState(FindState state) { state_ = state; }
    bool isRankedState() const { return state_ == FindState::Ranked; }
    std::string getTitle() const;

private:
    FindState state_ = FindState::Normal;
};

/// The games that other players have opened and that wait for an opponent.
class CHInternetFindLayer : public LobbyPanel {
public:
    CHInternetFindLayer();
    static Ref<CHInternetFindLayer> create() { return make<CHInternetFindLayer>(); }
    static Ref<CHInternetFindLayer> createWithState(FindState state);

protected:
    void onEnter() override;

private:
    void searchGame();
    void onResponseSearchGame(const ServerAnswer& answer);
    void offerToJoin(const CHGameInfo& game);

    CHInternetFindStateController stateController_;
    CardList<CHGameInfo>* games_;
};

} // namespace quarro
