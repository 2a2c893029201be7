#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/Util/Prelude.h"
#include "game/net/CHUserInfo.h"
#include "game/net/ServerAnswer.h"

namespace quarro {

/// What several Internet screens ask of the server, and the reaction to its push messages.
class CHInternetCommon {
public:
    /// Runs after the answer has been handled, whether it succeeded or not. It may be empty. One that refers to a
    /// screen is wrapped in `whileOpen`.
    using FollowUp = std::function<void()>;

    static CHInternetCommon& getInstance() { return shared<CHInternetCommon>(); }

    // Requests.

    /// Fetches the user record, and redraws the main screen if that is the running one.
    void refreshUserData(const std::string& userId, FollowUp done = {});
    /// Fetches the moves of one of the player's games and opens it.
    void showGame(int gameNumber, FollowUp done = {});
    /// Joins an open game and opens it.
    void joinGame(int seq, int createdTime);
    void httpSendRequestMyFriends(FollowUp done = {});
    /// Reports that the player has watched a rewarded ad.
    void httpSendCoinReward();

    // Answers.

    /// Opens a game that has just started, if it is among the player's slots.
    static void showNewGame(int gameNumber);
    /// Replaces the friend list. A value that is not a whole list changes nothing.
    static void setFriendInfos(const Json& friendships);
    /// Explains a failed answer. One that has no explanation gets the exit popup.
    static void errorPopup(const ServerAnswer& answer);

    // Reports of the host.

    static void onReceivePush(const std::string& text);
    /// Hears whether a rewarded ad could be fetched. It may be empty.
    std::function<void(bool success, const std::string& message)> adFetchCallback;

    // The share of each advertising network, as the server gave it last. Only the host knows what they mean.

    int admob = 100;
    int vungle = 0;
    int adbuddiz = 0;

    // Observers of the user record. None may register or unregister while it is being told.

    void registUserInfoObserver(CHUserInfoObserver* observer) { observers_.push_back(observer); }
    void unregistUserInfoObserver(CHUserInfoObserver* observer) { std::erase(observers_, observer); }
    void onUserInfoChanged();

    // The platform of the last sign-in, kept across runs.

    static CHLoginPlatform getLoginState();
    static void setLoginState(CHLoginPlatform platform);

    // Drawn by the lobby, which defines them.

    /// The tag of the label in a king-cost mark.
    static constexpr int kingLabelTag = 123;
    /// A game's card, 840 x 440, placed by its centre.
    static Ref<Node> makeGameInfoCell(const CHGameInfo& game);
    /// "-2" and the picture of a king, placed by its bottom-left corner.
    static Ref<Node> makeKingLabel(int cost);
    /// The text of a king-cost mark: "-2".
    static std::string kingCostText(int cost);

private:
    static void onResponseUserData(const ServerAnswer& answer, const std::string& userId);
    static void onResponseShowGame(const ServerAnswer& answer, int gameNumber);
    static void onResponseJoinGame(const ServerAnswer& answer);
    static void httpResponseRequestMyFriends(const ServerAnswer& answer);
    static void httpResponseCoinReward(const ServerAnswer& answer);

    std::vector<CHUserInfoObserver*> observers_;
};

} // namespace quarro
