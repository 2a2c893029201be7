/*
 * Plays the client's side of the protocol without a game on screen. A command becomes JSON text,
 * is encrypted into a form and posted on a connection that is kept between commands; the answer is
 * decrypted and parsed. `send` returns whatever came back, while `ask` also fails the test on a
 * result code other than 0. The steps for games and friends are built on these two.
 */
#include "tests/support/ScriptedPlayer.h"

#include <atomic>

#include <gtest/gtest.h>

#include "game/Util/ZemUtil.h"
#include "game/net/wire/Protocol.h"
#include "game/net/wire/ZemCrypto.h"

namespace test {

using namespace quarro;

std::string commandText(std::string_view userId, std::string_view command, const Params& params) {
    // Shared by all players and threads, so no two texts made in one run have the same token.
    static std::atomic<std::int64_t> lastToken = 1'000'000'000'000;
    Params all{{"device_time", 0}};
    all.insert(all.end(), params.begin(), params.end());
    return JsonText::object({{"command", command},
                             {"user_id", userId},
                             {"token", std::to_string(++lastToken) + ".scripted-0123456789-0123456789-0"},
                             {"params", JsonText::object(all)}})
        .text();
}

std::string formOf(std::string_view text) {
    // In a form a bare plus means a blank, which would spoil the encrypted text.
    return "request=" + ZemCrypto::replace(ZemCrypto::encrypt(text), "+", "%2B") + "&os=android";
}

Params GameSetup::params() const {
    return {{"piece_type", creatorIsWhite ? 1 : 0},
            {"time_limit", minutes},
            {"is_no_guide", noGuide},
            {"is_ranked_match", ranked},
            {"friend_id", friendId}};
}

// The push id is made from the user id, so the members must stay declared in that order. The same
// address gives the same ids again within a run.
ScriptedPlayer::ScriptedPlayer(std::uint16_t port, std::string_view address, std::string_view nick)
    : port_(port), connection_(port), userId_(ZemCrypto::encrypt(address)),
      pushId_("device-" + std::to_string(std::hash<std::string>()(userId_))) {
    ask("register", {{"push_id", pushId_}, {"os", 1}});
    if (!nick.empty()) ask("update_nick", {{"nick", nick}});
}

HttpResponse ScriptedPlayer::exchange(std::string_view path, std::string_view form) {
    const auto attempt = [&] { return connection_.post(path, form) ? connection_.receive() : HttpResponse{}; };
    // A kept connection may have died since the last command, for example when the server
    // restarted. One more attempt is made on a new one, with the same form and therefore the same
    // token; its response is returned whatever it is.
    if (HttpResponse response = attempt(); response.status != HttpResponse::noConnection) return response;
    connection_ = Connection(port_);
    return attempt();
}

Answered ScriptedPlayer::post(std::string_view text) {
    return {Json::parse(ZemCrypto::decrypt(exchange(commandPath, formOf(text)).body))};
}

Json ScriptedPlayer::ask(std::string_view command, const Params& params) {
    const Answered answer = send(command, params);
    // Not fatal: the caller still gets a result, so the steps below must cope with an empty one.
    EXPECT_EQ(answer.code(), 0) << command << ": " << answer.json.text();
    return answer.result();
}

std::vector<std::string> ScriptedPlayer::takePushes() {
    const HttpResponse answer = exchange(pushPath, "push_id=" + pushId_ + "&received=" + receivedPush_);
    EXPECT_EQ(answer.status, HttpResponse::ok);
    std::vector<std::string> pushes;
    // From "7 turn|12|0" the number 7 is kept, to be sent as `received` next time, and "turn|12"
    // is returned: the text is cut at its last bar, then the number and the blank are dropped.
    for (const std::string& line : ZemUtil::divideToken(answer.body, "\n")) {
        receivedPush_ = line.substr(0, line.find(' '));
        pushes.push_back(line.substr(0, line.rfind('|')).substr(receivedPush_.size() + 1));
    }
    return pushes;
}

int ScriptedPlayer::createGame(const GameSetup& setup) {
    const std::vector<Json> games = ask("create_game", setup.params())["games"].elements();
    // The new game is taken to be the last in the list; 0 stands for none.
    return games.empty() ? 0 : games.back()["seq"].integer().value_or(0);
}

int ScriptedPlayer::findGame(bool ranked) {
    const std::vector<Json> games = ask("search_game", {{"is_ranked_match", ranked}}).elements();
    EXPECT_FALSE(games.empty()) << "No game is open";
    return games.empty() ? 0 : games.front()["seq"].integer().value_or(0);
}

void ScriptedPlayer::join(int game) {
    const auto takeSeat = [&](const Json& games, std::string_view command, std::string_view numberName) {
        return std::ranges::any_of(games.elements(), [&](const Json& slot) {
            // The command goes out only for the slot with this number, as the right side is not
            // evaluated for others. It needs the slot's own `created_time`.
            return slot["seq"].integer() == game &&
                   ask(command, {{numberName, game}, {"created_time", slot["created_time"]}}).isObject();
        });
    };
    const auto search = [this](bool ranked) { return ask("search_game", {{"is_ranked_match", ranked}}); };
    // Invitations are tried first, then open unranked games, then ranked ones. Each search is sent
    // only if what came before found no seat.
    EXPECT_TRUE(takeSeat(record()["games"], "invite_yes", "game_num") || takeSeat(search(false), "join_game", "seq") ||
                takeSeat(search(true), "join_game", "seq"))
        << "Game " << game << " cannot be joined";
}

int ScriptedPlayer::startGameWith(ScriptedPlayer& guest, const GameSetup& setup) {
    const int game = createGame(setup);
    guest.join(game);
    return game;
}

void ScriptedPlayer::befriend(ScriptedPlayer& other) {
    // Sent with `send`, not `ask`, because a refusal of the wrong requests must not fail the test.
    for (const Json& request : ask("request_friend", {{"friend_id", other.userId()}}).elements()) {
        // Of this player's requests, only the other can accept the right one.
        other.send("accept_friend", {{"seq", request["seq"]}});
    }
}

void ScriptedPlayer::qualifyWith(ScriptedPlayer& other) {
    // The other player creates each game and resigns it as soon as this one has joined.
    for (int i = 0; i < 5; ++i) other.resign(other.startGameWith(*this));
}

} // namespace test
