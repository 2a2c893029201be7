/*
 * Holds the one current user record and the selection of a game within it. A server record
 * replaces it as a whole or not at all, and observers are told after the replacement. The
 * selection is an index, so it must be made anew once the game list has changed.
 */
#include "game/net/CHUserInfo.h"

#include <algorithm>

#include "game/app/bridge/CHCommon.h"
#include "game/net/CHHttpHandler.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {

bool CHUserInfo::setUserInfo(const Json& userRecord) {
    JsonRecord record(userRecord);
    // Starting from a copy keeps what the server record does not cover, such as friendInfos and
    // currentGameIndex.
    CHUserInfo user = current();
    user.nick = record.string("user_nick");
    user.userId = record.string("user_id");
    user.maxGame = record.integer("max_game");
    user.coin = record.integer("coin");
    user.coinTime = record.integer("coin_time");
    user.point = record.integer("point");
    user.nickChangeCount = record.integer("nick_change_count");
    user.rewardTime = record.integer("reward_time");
    user.playCount = record.integer("play_count");
    user.gameInfos.clear();
    // A null here means no games; any other value must read as a list, or the record is refused.
    if (!record.isNull("games")) user.gameInfos = record.require(readList(userRecord["games"], CHGameInfo::read));
    if (!record.isWhole()) return false;

    // Stored before the observers are told, so they read the new values.
    current() = std::move(user);
    CHInternetCommon::getInstance().onUserInfoChanged();
    return true;
}

void CHUserInfo::clear() {
    current() = {.maxGame = 0};
}

std::optional<CHGameInfo> CHUserInfo::getCurrentGameInfo() {
    const CHUserInfo& user = current();
    // Also catches an index left from a longer list: index 3 with two games gives nothing.
    if (user.currentGameIndex < 0 || user.currentGameIndex >= std::ssize(user.gameInfos)) return std::nullopt;
    return user.gameInfos[user.currentGameIndex];
}

void CHUserInfo::setGameInfoIndexByGameNum(int gameNumber) {
    CHUserInfo& user = current();
    const auto slot = std::ranges::find(user.gameInfos, gameNumber, &CHGameInfo::seq);
    // With seq numbers 7, 42 and 9, game 42 gives index 1.
    user.currentGameIndex = slot == user.gameInfos.end() ? noGame : static_cast<int>(slot - user.gameInfos.begin());
}

std::string CHUserInfo::createToken() {
    constexpr int randomLetters = 32;
    return std::to_string(CHCommon::getMilliSeconds()) + '.' + CHHttpHandler::createRandomString(randomLetters);
}

} // namespace quarro
