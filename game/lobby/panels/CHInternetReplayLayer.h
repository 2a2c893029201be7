#pragma once

#include "game/app/kit/CHInputPopup.h"
#include "game/app/kit/CHMenuPopup.h"
#include "game/board/CHSoo.h"
#include "game/lobby/cards/CHReplayInfo.h"
#include "game/lobby/cards/CardList.h"
#include "game/lobby/panels/LobbyPanel.h"
#include "game/net/CHFriendInfo.h"
#include "game/net/ServerAnswer.h"

namespace quarro {

/// Finished games, to review and to download. They are the player's own unless it is told otherwise before it
/// comes on stage.
class CHInternetReplayLayer : public LobbyPanel, private CHInputPopupDelegate {
public:
    CHInternetReplayLayer();
    static Ref<CHInternetReplayLayer> create() { return make<CHInternetReplayLayer>(); }

    /// Shows a menu whose entry "Game log" opens that player's finished games over `panel`.
    static Ref<CHMenuPopup> offerGameLog(LobbyPanel* panel, const CHFriendInfo& player);

    void setSearchId(std::string playerId) { searchId_ = std::move(playerId); }
    void setDownload(bool download) { download_ = download; }

protected:
    void onEnter() override { searchRecent(); }

private:
    struct FinishedGame {
        /// Nothing if the answer's result breaks its form.
        static std::optional<FinishedGame> read(const Json& result);

        Array<CHSoo> moves;
        std::string whiteName;
        std::string blackName;
        int seconds = 0; ///< The time limit of each side.
    };
    using GameHandler = std::function<void(const FinishedGame&)>;

    void searchRecent();
    void onResponseSearchRecent(const ServerAnswer& answer);
    Ref<Node> makeMyGameInfo(const CHReplayInfo& game);
    void review(const CHReplayInfo& game);

    void getRecentData(int seq, GameHandler handler);
    static void onResponseGetRecentData(const ServerAnswer& answer, const GameHandler& handler);

    void askForFileName(int seq);
    void onInputPositiveClick(CHInputPopup* popup, const std::string& name) override;
    void onInputNegativeClick(CHInputPopup* popup) override { popup->removeFromParent(); }
    void onInputTextChanged(CHInputPopup* popup, const std::string& name) override;

    CardList<CHReplayInfo>* replays_;
    std::string searchId_; ///< Whose games these are; empty for the player's own.
    bool download_ = true;
};

} // namespace quarro
