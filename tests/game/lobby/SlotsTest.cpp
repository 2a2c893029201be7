/*
 * Taps through the lobby as Ann and compares the cards on show with the games that the server
 * holds. Bob, and at times Ann too, also acts by script straight on the server, so a test calls
 * reopen() after such a step and before it reads the cards again. Games made by taps go through
 * setUpGame(), which stops before the button that names the price, so that each test can choose
 * what to press there.
 */
#include "game/app/bridge/CHCommon.h"
#include "game/lobby/match/CHGamePlayInternet.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace test {
namespace {

class Slots : public Lobby {
protected:
    void setUpGame(std::string_view kind, GameSettings settings = {}) {
        app.tap("New game");
        app.tap(kind);
        chooseSettings(app, settings);
    }

    void inviteBob() {
        setUpGame("Normal match");
        app.tap("Invitation");
        app.tap("밥 Bob");
        app.tap("OK");
    }

    // Takes the receiver of Bob's first friendship, so Bob must have befriended Ann beforehand,
    // and not the other way round.
    int inviteAnn(GameSetup setup = {}) {
        setup.friendId = bob.ask("my_friends").elements().at(0)["receiver_id"].string().value_or("");
        return bob.createGame(setup);
    }

    float heightOf(std::string_view text) { return centreOf(*app.findLabel(text)).y; }
};

TEST_F(Slots, ShowACreatedGameAsItWasSetUpUntilItIsDeleted) {
    EXPECT_THAT(cardsOn(app), ElementsAre(ElementsAre("New game")));
    setUpGame("Normal match", {.white = false, .timeIndex = 2, .noGuide = true});
    app.tap("-2");
    EXPECT_THAT(app.host().takeCalls(), Contains("trackerEvent(Invite, No)"));
    const std::string now = CHCommon::convertTimestampToString(CHCommon::getCurrentDeviceTime());
    EXPECT_THAT(cardsOn(app), ElementsAre(ElementsAre(now, "Player 1", "1000", "Hide legal moves.", "Time limit: 240"),
                                          ElementsAre("New game")));
    EXPECT_FALSE(CHUserInfo::current().gameInfos.at(0).creatorPlaysWhite());
    // The price of 2 comes off the ten kings, which leaves 8/10 once the display has had its
    // second to follow.
    app.wait(1100ms);
    EXPECT_TRUE(app.shows("8/10"));

    app.wire().takeCommands();
    app.tap(lobby::slot(0));
    tapImage(app, ResourceImageTag::NoButton);
    app.tap("No");
    EXPECT_EQ(app.wire().takeCommands(), "") << "a game that waits is not opened, and No deletes nothing";
    tapImage(app, ResourceImageTag::NoButton);
    app.tap("Yes");
    EXPECT_THAT(cardsOn(app), ElementsAre(ElementsAre("New game")));
}

TEST_F(Slots, OfferNoGameBeyondTheSlotsOrTheKings) {
    std::vector<int> games;
    while (games.size() < 5) games.push_back(ann.startGameWith(bob));
    reopen();
    app.scroll(lobby::slot(1), 5000);
    EXPECT_FALSE(app.shows("New game"));

    // Resigning frees the slots but gives no kings back, so the card for a new game returns while
    // its price of 2 can't be paid.
    for (const int game : games) ann.resign(game);
    reopen();
    setUpGame("Normal match");
    app.tap("-2");
    expectMessage(textOf(textRegion::NotEnoughKings));
}

TEST_F(Slots, OpenTheGameThatTheirCardShows) {
    const int first = ann.startGameWith(bob);
    const int second = bob.startGameWith(ann, {.minutes = 90});
    bob.move(second, "e2e4");
    reopen();
    ASSERT_THAT(cardsOn(app),
                ElementsAre(cardWith("Time limit: 30"), cardWith("Time limit: 90"), cardWith("New game")));
    EXPECT_THAT(spritesOf(app, ResourceImageTag::NoButton), IsEmpty());
    const auto turnMarks = spritesOf(app, ResourceImageTag::TurnMark);
    ASSERT_EQ(turnMarks.size(), 1);
    EXPECT_EQ(centreOf(*turnMarks[0]).y, heightOf("밥 Bob") - 150) << "beside Ann, who has black and is to move";

    // The record moves on behind the table's back.
    ann.resign(first);
    // Replaces the record without redrawing the cards. The second game is now first in the record
    // but still on the second card, so a card that went by its position would open the wrong game
    // here. The first card's game is gone, and its tap must open nothing.
    CHUserInfo::setUserInfo(ann.record());
    app.tap(lobby::slot(0));
    EXPECT_FALSE(app.find<CHGamePlayInternet>());
    app.tap(lobby::slot(1));
    EXPECT_EQ(movesOn(app), "e2e4");
}

TEST_F(Slots, InviteAFriendToOneGameOnly) {
    ann.befriend(bob);
    inviteBob();
    app.tap("-1");
    EXPECT_THAT(app.host().takeCalls(), Contains("trackerEvent(Invite, Yes)"));
    EXPECT_THAT(cardsOn(app), ElementsAre(cardWith("Player 1", "밥 Bob"), cardWith("New game")));

    // The friend chosen here must not linger after Cancel: the open game made next has to send an
    // empty friend_id, not Bob's.
    inviteBob();
    app.tap("Cancel");
    setUpGame("Normal match");
    app.tap("-2");
    EXPECT_EQ(app.wire().lastParams("create_game")["friend_id"].string(), "");
}

TEST_F(Slots, LetAnInvitationBeRefusedOrAccepted) {
    bob.befriend(ann);
    // The order matters: the first refusal button belongs to the older invitation, and once that
    // is gone the remaining card is the one to accept.
    const int refused = inviteAnn();
    const int accepted = inviteAnn({.creatorIsWhite = false});
    reopen();

    tapImage(app, ResourceImageTag::NoButton);
    EXPECT_THAT(messagesOn(app), ElementsAre(textOf(textRegion::AskRefuseInvitation)));
    app.tap("Yes");
    tapImage(app, ResourceImageTag::YesButton);
    app.tap("Yes");
    EXPECT_THAT(bob.takePushes(),
                ElementsAre("invite_no|" + std::to_string(refused), "invite_yes|" + std::to_string(accepted)));
    EXPECT_EQ(boardOn(app).getMyChessColor(), PieceColor::White);

    play(app, "e2e4");
    leaveMatch();
    EXPECT_THAT(cardsOn(app), ElementsAre(cardWith("밥 Bob"), cardWith("New game")));
}

TEST_F(Slots, SetUpARankedGameOnlyAfterFiveMatches) {
    app.tap("New game");
    app.tap("Ranked match");
    expectMessage(textOf(textRegion::RankedNeedsFiveMatches));

    ann.qualifyWith(bob);
    reopen();
    setUpGame("Ranked match");
    EXPECT_FALSE(app.shows("Invitation"));
    app.tap("-5");
    EXPECT_EQ(spritesOf(app, ResourceImageTag::RankedPaperPattern).size(), 1);
    // Bob's own search must come upon the very game that Ann's record now lists, which shows that
    // it was made as a ranked one.
    EXPECT_EQ(bob.findGame(true), CHUserInfo::current().gameInfos.at(0).seq);
}

} // namespace
} // namespace test
