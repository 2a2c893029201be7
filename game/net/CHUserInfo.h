#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/net/CHFriendInfo.h"
#include "game/net/CHGameInfo.h"

namespace quarro {

/// The numbers are stored in the settings and come from the host.
enum class CHLoginPlatform { None = 0, Google = 1, Facebook = 2 };

/// Hears of every new user record, once registered with `CHInternetCommon`.
class CHUserInfoObserver {
public:
    virtual void onUserInfoChanged() = 0;

protected:
    ~CHUserInfoObserver() = default;
};

/// All that the game knows of the signed-in player.
struct CHUserInfo {
    static CHUserInfo& current() { return engine::shared<CHUserInfo>(); }

    /// Takes in a user record from the server and tells the observers. A value that is not a whole user record,
    /// such as null, changes nothing and gives false.
    static bool setUserInfo(const Json& userRecord);
    /// Forgets the player. The observers are not told.
    static void clear();

    /// A copy of the selected slot, if one is.
    static std::optional<CHGameInfo> getCurrentGameInfo();
    /// Selects the slot of that game, or none.
    static void setGameInfoIndexByGameNum(int gameNumber);

    /// A text that no other request has.
    static std::string createToken();

    static constexpr int noGame = -1;

    bool isSignedIn() const { return !userId.empty(); }

    std::string nick;
    std::string userId; ///< The scrambled e-mail address. It is the player's only credential: never log it.
    std::vector<CHGameInfo> gameInfos;
    std::vector<CHFriendInfo> friendInfos;
    int maxGame = 1;          ///< How many slots the player owns.
    int currentGameIndex = 0; ///< The slot that the next match opens with. A new record may give it another game.
    int coin = 0;             ///< Kings.
    int coinTime = 0;         ///< The server's time of that balance.
    int point = 0;
    int nickChangeCount = 0;
    CHLoginPlatform platform = CHLoginPlatform::None;
    int rewardTime = 0;
    int playCount = 0;
};

} // namespace quarro
