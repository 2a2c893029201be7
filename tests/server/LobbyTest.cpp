/*
 * These GoogleTest cases drive a game server through commands from scripted players and check its
 * answers: registration, nicknames, kings, open games, friends, invitations, ranking, repeated
 * commands and privacy. The server, the players and the clock come from the Table fixture, and
 * time moves only where a test passes it, so kings, rewards and times can be checked exactly. The
 * steps within a test build on each other: game and request numbers count up from 1, and kings and
 * slots carry over from one step to the next.
 */
#include "engine/io/Files.h"
#include "game/net/wire/ZemCrypto.h"
#include "tests/server/Table.h"

namespace test {
namespace {

using quarro::ZemCrypto;
using testing::HasSubstr;
using testing::Not;

class Lobby : public Table {
protected:
    // A missing or non-numeric coin gives -1, which none of the tests expects, so a bad record
    // fails the comparison.
    static int kingsOf(ScriptedPlayer& player) { return player.record()["coin"].integer().value_or(-1); }
    // The creation time goes along with the number and is fixed to the clock's start, so it fits
    // only games made before any time has passed. A later game needs it replaced, as the open game
    // test does with nine seconds. The invitation commands call the number game_num instead of
    // seq.
    static Params seat(int game, std::string_view numberName = "seq") {
        return {{numberName, game}, {"created_time", FakeClock::start.count()}};
    }
    // Reads the receiver of the first entry in ann's list, so it needs ann.befriend(bob) first.
    // What it returns stands for bob but is not his user id.
    std::string idOfAnnsFriend() { return ann.ask("my_friends").elements().at(0)["receiver_id"].string().value_or(""); }
};

TEST_F(Lobby, APlayerIsUnknownUntilRegistered) {
    const std::string id = ZemCrypto::encrypt("new@example.org");
    const Params device{{"push_id", ""}, {"os", 1}};
    // An unknown id and an empty one are answered alike here, but coin_reward names the missing
    // registration and register calls an empty id malformed.
    EXPECT_THAT(ann.post(commandText(id, "connect", device)), IsOvertaken());
    EXPECT_THAT(ann.post(commandText("", "user_data")), IsOvertaken());
    EXPECT_THAT(ann.post(commandText(id, "coin_reward")), IsRefusedWith(ResultCode::UnregisteredAddress));
    EXPECT_THAT(ann.post(commandText("", "register", device)), IsRefusedWith(ResultCode::Malformed));

    // The whole reply is compared as text, so the order of its fields counts too. The nickname
    // ends in 4 because ann, bob and eve hold the first three numbers.
    const std::string expected = R"({"result_code":0,"result":{"user_id":")" + id +
                                 R"(","user_nick":"Player 4","max_game":5,"coin":10,"coin_time":)" + at(0) +
                                 R"(,"point":1000,"nick_change_count":0,"reward_time":0,"play_count":0,"games":[]},)"
                                 R"("params":{"device_time":0,"push_id":"","os":1},"current_time":)" +
                                 at(0) + "}";
    // Registering again neither makes a second player nor resets anything, and connect gives the
    // same reply. The times match as well because the clock stands still between the three posts.
    for (const char* command : {"register", "register", "connect"}) {
        EXPECT_EQ(ann.post(commandText(id, command, device)).json.text(), expected);
    }
}

TEST_F(Lobby, TheOperatorsNoticesAreTold) {
    const auto told = [this](const std::string& command) {
        return ann.post(R"({"command":")" + command + R"(","params":{"device_time":1}})").result().text();
    };
    EXPECT_EQ(told("version"), "7");
    // The notices are set before the restart, and the answers after it show them. Those left unset
    // are told as null, and version and ad_info still answer during maintenance while connect is
    // refused.
    server.notices = {.maintenance = true, .newestVersion = 8, .vungle = 5};
    server.restart();
    EXPECT_EQ(told("version"), "8");
    EXPECT_EQ(told("ad_info"), R"({"admob":null,"vungle":5,"adbuddiz":null})");
    EXPECT_THAT(ann.send("connect", {{"push_id", ""}}), IsRefusedWith(ResultCode::Maintenance));
}

TEST_F(Lobby, KingsAreSpentRefundedAndComeBackByTheHour) {
    // Hours spent with full kings must not count towards the next one. The hour starts at the
    // first spending, so the 119 minutes below bring one king. Counted from the clock's start,
    // 7h49 would have passed and brought two.
    pass(5h + 50min);
    for (int i = 0; i < 5; ++i) ann.createGame();
    // Five open games at two kings each use up all 10 kings and all five slots, so this also shows
    // that slots are checked before kings.
    EXPECT_THAT(ann.send("create_game", GameSetup().params()), IsRefusedWith(ResultCode::NotEnoughSlots));
    // Finishing game 1 frees a slot for ann, so that the next refusal can only come from her
    // kings: she has one and needs two.
    bob.join(1);
    bob.resign(1);
    pass(119min);
    EXPECT_THAT(ann.send("create_game", GameSetup().params()), IsRefusedWith(ResultCode::NotEnoughKings));
    // Deleting a game nobody joined gives back its two kings, 1 + 2 = 3. The refund leaves the
    // running hour alone, so one more minute completes the second hour and makes 4.
    ann.ask("delete_game", {{"game_num", 2}});
    EXPECT_EQ(kingsOf(ann), 3);
    pass(1min);
    EXPECT_EQ(kingsOf(ann), 4);
    // A hundred hours would bring far more, but the hourly return stops at 10.
    pass(100h);
    EXPECT_EQ(kingsOf(ann), 10);
}

TEST_F(Lobby, RewardsCountOnceAnHourAndPayForNicknames) {
    const auto rename = [this](const std::string& nick) { return ann.send("update_nick", {{"nick", nick}}); };
    for (const std::string& unfit : {std::string(" "), std::string("a\nb"), std::string(65, 'x')}) {
        EXPECT_THAT(rename(unfit), IsRefusedWith(ResultCode::Refused));
    }
    // The first change of nickname is free, so coin stays 10. Outer spaces are trimmed, while
    // quotes, the semicolon and the dashes are kept as plain text.
    rename(" \"체스'; -- ");
    EXPECT_EQ(members(ann.record(), {"user_nick", "coin", "nick_change_count"}), R"("\"체스'; --" 10 1)");

    // Each round adds one reward, and a second one is refused at 59 minutes but granted at 60. The
    // passing hours add nothing, as kings are already at 10 or more. The rename after the loop
    // leaves 0, so its price is exactly 10 plus four rewards.
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(rename("Ann"), IsRefusedWith(ResultCode::NotEnoughKings));
        ann.ask("coin_reward");
        pass(59min);
        EXPECT_THAT(ann.send("coin_reward"), IsRefusedWith(ResultCode::Refused));
        pass(1min);
    }
    rename("Ann");
    EXPECT_EQ(members(ann.record(), {"user_nick", "coin", "nick_change_count"}), R"("Ann" 0 2)");
}

TEST_F(Lobby, ANicknameThatHidesTurnsOrBreaksItsTextIsUnfitButJoinersStay) {
    // The first four show as nothing at all. The others have visible letters but also a direction
    // control or a line or paragraph separator, and one such character is enough for a refusal.
    for (const char* unfit : {"\u3000", "\uFEFF\u200B", "\u200D", "\u3164\u00AD", "\u202Eann", "bob\u2066", "\u200Feve",
                              "x\u061Cy", "a\u2069", "ann\u2028bob", "ann\u2029bob"}) {
        EXPECT_THAT(ann.send("update_nick", {{"nick", unfit}}), IsRefusedWith(ResultCode::Refused)) << unfit;
    }
    // White space and what shows as nothing, each range of them by its ends: the Hangul fillers, the Mongolian vowel
    // separator among the variation selectors, the tags and the rest.
    for (const char* blank :
         {"\t",         "\r",         " ",          "\u0085",    "\u00A0", "\u00AD", "\u034F",     "\u061C",
          "\u115F",     "\u1160",     "\u1680",     "\u17B4",    "\u17B5", "\u180B", "\u180E",     "\u180F",
          "\u2000",     "\u200F",     "\u2028",     "\u202F",    "\u205F", "\u206F", "\u3000",     "\u3164",
          "\uFE00",     "\uFE0F",     "\uFEFF",     "\uFFA0",    "\uFFF0", "\uFFF8", "\U0001BCA0", "\U0001BCA3",
          "\U0001D173", "\U0001D17A", "\U000E0000", "\U000E0FFF"}) {
        EXPECT_THAT(ann.send("update_nick", {{"nick", blank}}), IsRefusedWith(ResultCode::Refused))
            << testing::PrintToString(std::string(blank));
    }
    // Bengali with a joiner and with a non-joiner, and emoji joined into one, with a variation selector.
    const std::pair<ScriptedPlayer*, const char*> fit[] = {
        {&ann, "\u09B0\u200D\u09CD\u09AF\u09BE\u09AC"},
        {&bob, "\u0995\u09CD\u200C\u09B7\u3000\u0996"},
        {&eve, "\U0001F469\u200D\U0001F4BB \u2764\uFE0F"},
    };
    // The refusals above must not have used up ann's free change: her 10 kings would not pay for a
    // second one. The nickname must come back unchanged, joiners included.
    for (const auto& [player, nick] : fit) {
        player->ask("update_nick", {{"nick", nick}});
        EXPECT_EQ(player->record()["user_nick"].string(), nick);
    }
}

TEST_F(Lobby, AnOpenGameGoesToTheFirstWhoJoins) {
    ann.createGame({.creatorIsWhite = false, .minutes = 90, .noGuide = true});
    const Params normal{{"is_ranked_match", false}};
    // A player's own game is left out of her search, and a ranked search does not list a normal
    // game. Until someone joins, start_time stays 0.
    EXPECT_EQ(ann.ask("search_game", normal).text(), "[]");
    EXPECT_EQ(bob.ask("search_game", {{"is_ranked_match", true}}).text(), "[]");
    EXPECT_EQ(members(bob.ask("search_game", normal).elements().at(0),
                      {"seq", "state", "invite_id", "start_time", "time_limit", "is_no_guide", "piece_type"}),
              R"(1 1 "" 0 90 1 0)");
    EXPECT_THAT(ann.send("join_game", seat(1)), IsRefusedWith(ResultCode::Forbidden));
    EXPECT_THAT(bob.send("delete_game", {{"game_num", 1}}), IsRefusedWith(ResultCode::Forbidden));
    EXPECT_THAT(ann.send("resign", {{"game_num", 1}}), IsRefusedWith(ResultCode::Forbidden));

    pass(9s);
    // Joining starts the game: the state goes from 1 to 2 and start_time becomes the moment of
    // joining, nine seconds in. From then on eve is too late to join and ann too late to delete.
    EXPECT_EQ(members(bob.ask("join_game", seat(1))["games"].elements().at(0), {"state", "start_time"}), "2 " + at(9));
    EXPECT_THAT(eve.send("join_game", seat(1)), IsOvertaken());
    EXPECT_THAT(ann.send("delete_game", {{"game_num", 1}}), IsOvertaken());
    // The creator chose black, so the joiner has white and moves first.
    bob.move(1, "e2e4");

    ann.ask("delete_game", {{"game_num", ann.createGame()}});
    EXPECT_THAT(eve.send("join_game", seat(2)), IsOvertaken());
    // With game 1 still running, four more fill bob's five slots. He is then refused for want of a
    // slot, though ann's new game is open.
    for (int i = 0; i < 4; ++i) bob.createGame();
    const Params third = with(seat(ann.createGame()), "created_time", FakeClock::start.count() + 9);
    EXPECT_THAT(bob.send("join_game", third), IsRefusedWith(ResultCode::NoSlotToJoin));
}

TEST_F(Lobby, OnlyItsReceiverAcceptsAFriendRequest) {
    const auto request = [this](const std::string& id) { return ann.send("request_friend", {{"friend_id", id}}); };
    const auto statuses = [](const Json& list) {
        std::string text;
        for (const Json& entry : list.elements()) text += entry["status"].text();
        return text;
    };
    EXPECT_THAT(request(ZemCrypto::encrypt("who@example.org")), IsRefusedWith(ResultCode::UnregisteredAddress));
    EXPECT_THAT(request(ann.userId()), IsRefusedWith(ResultCode::Refused));
    request(bob.userId());
    // A request crossing one that is still waiting adds no second entry: bob sees one, with status
    // 1. Accepting turns it to 0.
    EXPECT_EQ(statuses(bob.ask("request_friend", {{"friend_id", ann.userId()}})), "1");

    const Params first{{"seq", 1}};
    EXPECT_THAT(ann.send("accept_friend", first), IsRefusedWith(ResultCode::Forbidden));
    EXPECT_THAT(eve.send("not_accept_friend", first), IsRefusedWith(ResultCode::Forbidden));
    EXPECT_EQ(statuses(bob.ask("accept_friend", first)), "0");
    // Declining after the acceptance changes nothing; only break_friend removes the entry.
    EXPECT_EQ(statuses(ann.ask("not_accept_friend", first)), "0");
    EXPECT_EQ(statuses(ann.ask("break_friend", first)), "");

    EXPECT_EQ(statuses(request(bob.userId()).result()), "1");
    // The sender may take back a waiting request this way. The receiver's late acceptance then
    // gets an empty list and makes no friendship.
    ann.ask("not_accept_friend", {{"seq", 2}});
    EXPECT_EQ(bob.ask("accept_friend", {{"seq", 2}}).text(), "[]");
}

TEST_F(Lobby, AFriendIsInvitedForOneKing) {
    ann.befriend(bob);
    const GameSetup withBob{.friendId = idOfAnnsFriend()};
    // The alias is of use only to a friend of the player behind it, and eve is not one.
    EXPECT_THAT(eve.send("create_game", withBob.params()), IsRefusedWith(ResultCode::Refused));
    for (int i = 0; i < 5; ++i) ann.createGame(withBob);
    EXPECT_EQ(kingsOf(ann), 5);
    EXPECT_EQ(eve.ask("search_game", {{"is_ranked_match", false}}).text(), "[]");
    EXPECT_THAT(eve.send("join_game", seat(1)), IsRefusedWith(ResultCode::Forbidden));
    EXPECT_THAT(ann.send("invite_yes", seat(1, "game_num")), IsRefusedWith(ResultCode::Forbidden));
    EXPECT_THAT(eve.send("invite_no", {{"game_num", 1}}), IsRefusedWith(ResultCode::Forbidden));
    EXPECT_THAT(bob.takePushes(), testing::SizeIs(5));

    bob.ask("invite_yes", seat(1, "game_num"));
    bob.ask("invite_no", {{"game_num", 2}});
    ann.ask("delete_game", {{"game_num", 3}});
    EXPECT_THAT(bob.send("invite_yes", seat(3, "game_num")), IsOvertaken());
    // Five invitations cost one king each. The declined and the deleted one are refunded, 5 + 2 =
    // 7, but the accepted one is not.
    EXPECT_EQ(kingsOf(ann), 7);
    ann.createGame(withBob);
    EXPECT_THAT(ann.takePushes(), ElementsAre("invite_yes|1", "invite_no|2"));
    EXPECT_THAT(bob.takePushes(), ElementsAre("invite_delete|3", "invite_game|6"));

    // Invitations still waiting take up the receiver's slots. Bob has games 1, 4, 5 and 6, and his
    // own makes five, while ann has four and so a slot to spare.
    bob.createGame();
    EXPECT_THAT(ann.send("create_game", withBob.params()), IsRefusedWith(ResultCode::FriendHasNoSlot));
}

TEST_F(Lobby, RankedGamesNeedFivePlayedAndMovePoints) {
    const GameSetup ranked{.ranked = true};
    EXPECT_THAT(ann.send("create_game", ranked.params()), IsRefusedWith(ResultCode::Refused));
    ann.qualifyWith(bob);
    // The five qualifying games raise play_count but leave the points at 1000.
    EXPECT_EQ(members(ann.record(), {"play_count", "point"}), "5 1000");

    const int first = ann.createGame(ranked);
    EXPECT_EQ(kingsOf(ann), 5);
    EXPECT_THAT(eve.send("join_game", seat(first)), IsRefusedWith(ResultCode::Forbidden));
    bob.join(first);
    ann.resign(first);
    bob.resign(ann.startGameWith(bob, ranked));
    // The points shown are those before the game. Ann's first loss took 16, leaving 984 to 1016.
    // Beating the higher player then brings 17, so the two end at 1001 and 999.
    EXPECT_EQ(members(lastFinishedOf(bob), {"winner", "user_point", "user_delta", "invite_point", "invite_delta"}),
              "0 984 17 1016 -17");

    std::vector<std::string> ranking;
    for (const Json& row : eve.ask("rank").elements()) ranking.push_back(members(row, {"user_nick", "point"}));
    EXPECT_THAT(ranking, ElementsAre(R"("Player 1" 1001)", R"("Player 3" 1000)", R"("Player 2" 999)"));
}

TEST_F(Lobby, ARetryRepeatsItsAnswerAndNothingElse) {
    // The text is built once and posted twice, so both posts carry the same token.
    const std::string create = commandText(ann.userId(), "create_game", GameSetup().params());
    const Answered first = ann.post(create);
    bob.join(1);
    pass(30s);
    server.restart();

    // The stored answer outlives the restart and still shows the game as it was before bob joined.
    // Only current_time is new, and the two kings are charged once, 10 - 2 = 8.
    const Answered again = ann.post(create);
    EXPECT_EQ(members(again.json, {"result_code", "result", "params"}),
              members(first.json, {"result_code", "result", "params"}));
    EXPECT_EQ(again.json["current_time"].text(), at(30));
    EXPECT_EQ(kingsOf(ann), 8);
    // A token is its sender's own.
    EXPECT_EQ(eve.post(ZemCrypto::replace(create, ann.userId(), eve.userId())).result()["user_nick"].string(),
              "Player 3");
}

TEST_F(Lobby, NobodyLearnsAnotherPlayersIdNotEvenFromTheDataFile) {
    ann.befriend(bob);
    // Leaves a finished, a running and an open game, so that the answers below have bob to
    // mention.
    bob.resign(bob.startGameWith(ann));
    bob.startGameWith(ann);
    bob.createGame();
    const std::string alias = idOfAnnsFriend();
    const std::pair<const char*, Params> questions[] = {
        {"user_data", {}}, {"my_friends", {}}, {"rank", {}}, {"recent", {}}, {"search_recent", {{"search_id", alias}}},
    };
    for (const auto& [command, params] : questions) {
        EXPECT_THAT(ann.ask(command, params).text(),
                    testing::AllOf(HasSubstr(ann.userId()), HasSubstr(alias), Not(HasSubstr(bob.userId()))));
    }
    EXPECT_EQ(ann.ask("search_game", {{"is_ranked_match", false}}).elements().at(0)["user_id"].string(), alias);
    EXPECT_EQ(ann.ask("search_recent", {{"search_id", ann.userId()}}).elements().size(), 1);
    // The alias works for looking a player up but not as a login: it can neither ask for user data
    // nor register.
    EXPECT_THAT(ann.post(commandText(alias, "user_data")), IsOvertaken());
    EXPECT_THAT(ann.post(commandText(alias, "register", {{"push_id", ""}})), IsRefusedWith(ResultCode::Malformed));

    server.stop();
    const std::string file = engine::files::read(server.dataFile()).value_or("");
    // Finding the alias proves that the file was read and holds the players. An unreadable file
    // gives an empty text, in which the searches below would find nothing and pass.
    EXPECT_NE(file.find(alias), std::string::npos);
    for (const std::string& secret : {ann.userId(), bob.userId(), ann.pushId(), std::string("example.org")}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    }
    using std::filesystem::perms;
    EXPECT_EQ(status(server.dataFile()).permissions(), perms::owner_read | perms::owner_write);
}

} // namespace
} // namespace test
