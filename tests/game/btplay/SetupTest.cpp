/*
 * Drives the Bluetooth setup screen from the choice of a role to the start of the game, with a
 * Phone in place of the link. The peer's messages and the link's events go in through receive and
 * callNative; sent texts, link calls and the words on screen are then checked. A start takes three
 * steps: the host sends 10|1002, the guest answers 13|1002, and the host sends 14|1003, upon which
 * each side runs its start callback. The connection outlasts the screen, so tests can close and
 * reopen it.
 */
#include <gmock/gmock.h>

#include "game/app/resources/CHLanguage.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "game/btplay/setup/BluetoothSetting.h"
#include "tests/game/btplay/Phone.h"

namespace test {
namespace {

using namespace quarro;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

// Points for taps that are not aimed at a text. y grows upwards, so the second row of players, at
// 1078, is below the first, at 1334.
constexpr Point backButton{980, 1800};
constexpr Point nameBox{540, 1350};
constexpr Point topHostRow{540, 900};
constexpr Point closeHostList{950, 1080};
constexpr Point topRowButton{929, 1334};
constexpr Point secondRowButton{929, 1078};

class BluetoothSetup : public testing::Test {
protected:
    BluetoothSetup() { open(); }

    void open() {
        // The marker goes into the outbox among the sent texts, so takeSent also shows whether the
        // start came before or after a message.
        phone.engine().stage().pushScene(BluetoothSetting::scene([this] { phone.outbox.emplace_back("(starts)"); }));
        phone.settle();
    }

    // Leaves a host with Bob listed, and drops the messages and link calls it took to get there.
    void hostWithGuest() {
        phone.push("Host");
        phone.callNative("connectedFromClient", {"Bob", "peer"});
        phone.takeSent();
        phone.takeLinkCalls();
    }

    void joinHost() {
        phone.push("Guest");
        phone.callNative("connectedToServer", {"Bob", "peer"});
        // Each player takes four fields: name, address, 0 for the host or 1 for a guest, and
        // version. Until this list comes, the guest's five seconds are running.
        phone.receive("10|1000|Bob|peer|0|1.2|Ann|me|1|1.0|");
        phone.takeLinkCalls();
    }

    bool offersRoles() { return phone.shows("Host") && phone.shows("Guest") && phone.shows("Enter your name."); }

    Phone phone;
};

TEST_F(BluetoothSetup, AHostListsItsGuestAndStartsWhenItIsReady) {
    phone.tap(nameBox);
    // The bar separates the fields of a message, so it turns into a space in a name.
    phone.type("|e");
    phone.push("Host");
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Start", "Ann e"));

    phone.callNative("connectedFromClient", {"B|b", "peer"});
    EXPECT_TRUE(phone.shows("B b")) << "as the guest will show itself";
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("openHost()", "block()"));
    phone.push("Start");
    EXPECT_THAT(phone.takeSent(), ElementsAre("10|1000|Ann e|me|0|1.2|B b|peer|1|1.0|", "10|1002| "));

    phone.receive("13|1002| ");
    // The host sends 14|1003 before it runs its own callback, so the guest hears of the start
    // first.
    EXPECT_THAT(phone.takeSent(), ElementsAre("14|1003| ", "(starts)"));
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("block()"));
}

TEST_F(BluetoothSetup, AGuestPicksAHostAndFollowsItsStart) {
    phone.push("Guest");
    phone.tap(nameBox);
    // A guest's name can no longer be edited, so the x is lost.
    phone.type("x");
    // Hosts are told apart by address: Again repeats Bob's and is ignored, and the first name
    // stays.
    for (const auto& [name, address] : {std::pair{"Bob", "b"}, {"Again", "b"}, {"Cat", "c"}, {"Dan", "d"}}) {
        phone.callNative("discoverAvailableServer", {name, address});
    }
    phone.callNative("discoverUnAvailableServer", {"d"});
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Ann", "Select a host.", "Bob", "Cat"));

    phone.push("Cat");
    EXPECT_FALSE(phone.shows("Select a host."));
    // The failure takes Cat off and brings the list back, so that Bob can be picked.
    phone.callNative("failToConnectToServer", {"c"});
    EXPECT_FALSE(phone.shows("Cat"));
    phone.push("Bob");
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("openGuest()", "connectToServer(c)", "connectToServer(b)"));

    phone.callNative("connectedToServer", {"Bob", "b"});
    phone.receive("10|1000|Old|o|0|1.2|");
    // This list replaces the one before. Twice is dropped for repeating the address b, Torn for
    // lacking a version.
    phone.receive("10|1000|Bob|b|0|1.2|Twice|b|1|1.0|Ann|me|1|1.0|Torn|t|1");
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Bob", "Ann"));
    phone.receive("10|1002| ");
    phone.receive("14|1003| ");
    EXPECT_THAT(phone.takeSent(), ElementsAre("13|1002| ", "(starts)"));
}

TEST_F(BluetoothSetup, AGuestListsNoMorePlayersThanALinkHolds) {
    joinHost();
    // A host of ours lists itself and its guest. Each player more would cost the reading of all before it.
    std::string list = "10|1000|Bob|peer|0|1.2|Ann|me|1|1.0|";
    for (int i = 0; i < 20'000; ++i) list += "Eve|" + std::to_string(i) + "|1|1.0|";
    phone.receive(list);
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Bob", "Ann"));
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("block()"));
}

TEST_F(BluetoothSetup, TheHostListComesBackWhenTheTappedHostHasGone) {
    phone.push("Guest");
    phone.callNative("discoverAvailableServer", {"Bob", "b"});
    // A tap and not a push, since a button acts once it has sprung back: the host vanishes in
    // between, and no connectToServer may follow.
    phone.tap(topHostRow);
    phone.callNative("discoverUnAvailableServer", {"b"});
    phone.wait(100ms);
    EXPECT_TRUE(phone.shows("Select a host."));

    phone.tap(closeHostList);
    EXPECT_TRUE(offersRoles());
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("openGuest()"));
}

TEST_F(BluetoothSetup, AGuestGivesUpOnAHostThatDoesNotSendItsPlayersWithinFiveSeconds) {
    phone.push("Guest");
    for (const char* host : {"Bob", "Cat", "Dan"}) phone.callNative("discoverAvailableServer", {host, host});
    phone.push("Dan");
    phone.callNative("failToConnectToServer", {"Dan"});
    phone.wait(10s);
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("openGuest()", "connectToServer(Dan)"))
        << "The failure ended the wait";

    phone.push("Bob");
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Bob", "Ann")) << "the players it expects";
    phone.callNative("connectedToServer", {"Bob", "Bob"});
    phone.wait(4900ms);
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Bob", "Ann")) << "still waiting";
    phone.wait(100ms);
    ASSERT_THAT(phone.takeLinkCalls(), ElementsAre("connectToServer(Bob)", "openClose()", "openGuest()"));
    // Bob is found again but passed over, and Dan left the list when its connection failed, so Cat
    // alone remains.
    phone.callNative("discoverAvailableServer", {"Bob", "Bob"});
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Ann", "Select a host.", "Cat"));

    phone.push("Cat");
    phone.callNative("connectedToServer", {"Cat", "Cat"});
    // The list arrives with a second to spare and ends the wait, so the 10 seconds after it close
    // nothing.
    phone.wait(4s);
    phone.receive("10|1000|Cat|Cat|0|1.2|Ann|me|1|1.0|");
    phone.wait(10s);
    EXPECT_THAT(phone.texts(), UnorderedElementsAre("version 1.2", "Cat", "Ann"));
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("connectToServer(Cat)", "block()"));

    phone.receive("15|1001| ");
    phone.push("Guest");
    phone.callNative("discoverAvailableServer", {"Bob", "Bob"});
    EXPECT_TRUE(phone.shows("Bob")) << "A new search believes every host again";
}

TEST_F(BluetoothSetup, AGuestPassesOverAHostThatLeftItWaitingForTenSecondsOnly) {
    const auto giveUpOn = [this](const char* host) {
        phone.callNative("discoverAvailableServer", {host, host});
        phone.push(host);
        phone.callNative("connectedToServer", {host, host});
        phone.wait(5s);
        ASSERT_TRUE(phone.shows("Select a host."));
        // The new search finds it at once, and may never report it again.
        phone.callNative("discoverAvailableServer", {host, host});
        EXPECT_FALSE(phone.shows(host));
    };
    phone.push("Guest");
    giveUpOn("Bob");
    // The report made inside giveUpOn is kept, so Bob appears after 9.9 + 0.1 seconds without
    // being reported anew.
    phone.wait(9900ms);
    EXPECT_FALSE(phone.shows("Bob"));
    phone.wait(100ms);
    EXPECT_TRUE(phone.shows("Bob")) << "back on the open list";

    giveUpOn("Cat");
    // This withdraws the kept report, so the end of the ten seconds brings nothing back until Cat
    // is found again.
    phone.callNative("discoverUnAvailableServer", {"Cat"});
    phone.wait(10s);
    EXPECT_FALSE(phone.shows("Cat")) << "It went away meanwhile";
    phone.callNative("discoverAvailableServer", {"Cat", "Cat"});
    EXPECT_TRUE(phone.shows("Cat"));
}

TEST_F(BluetoothSetup, AHostRemovesItsGuestAndThenClosesTheLink) {
    hostWithGuest();
    phone.tap(topRowButton);
    // The invisible marks around the name isolate its direction, so that a right-to-left name
    // cannot reorder the sentence.
    EXPECT_TRUE(phone.shows("Do you really want to get rid of a player? - \u2068Bob\u2069"));
    // While the question is open, Start must do nothing, as the empty outbox below confirms.
    phone.push("Start");
    phone.push("Cancel");
    EXPECT_THAT(phone.takeSent(), IsEmpty());

    phone.tap(topRowButton);
    phone.push("OK");
    EXPECT_TRUE(phone.shows("Bob")) << "until the link reports that it has left";
    phone.callNative("disconnected", {"Bob", "peer"});
    EXPECT_FALSE(phone.shows("Bob"));
    EXPECT_THAT(phone.takeSent(), ElementsAre("15|1001| ", "10|1000|Ann|me|0|1.2|"));

    // A guest's row stands above the host's. With Bob gone the host's own row moves up, so the
    // same point now closes the link.
    phone.tap(topRowButton);
    EXPECT_TRUE(phone.shows("Do you really want to close the bluetooth connection?"));
    phone.push("OK");
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("unblock()", "openClose()"));
    EXPECT_TRUE(offersRoles());
}

TEST_F(BluetoothSetup, EveryWayOffTheLinkLeadsAGuestBackToTheChoice) {
    const std::vector<std::function<void()>> ways{
        [this] { phone.receive("15|7| "); },
        [this] {
            phone.callNative("disconnected", {"Bob", "peer"});
        },
        [] { ZemBluetoothManager::sharedBluetoothManager().error(); },
        [this] {
            phone.tap(secondRowButton);
            EXPECT_FALSE(phone.shows("OK")) << "The host's row has no button here";
            phone.tap(topRowButton);
            phone.push("OK");
        },
    };
    for (const auto& leave : ways) {
        joinHost();
        leave();
        EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("openClose()"));
        EXPECT_TRUE(offersRoles());
        // The manager is shared between screens, so its players must go too, not just the rows on
        // this one.
        EXPECT_THAT(ZemBluetoothManager::sharedBluetoothManager().getClientArray(), IsEmpty());
    }
}

TEST_F(BluetoothSetup, NoDeviceObeysTheCodesOfItsOwnRoleOrNonsense) {
    const auto expectIgnored = [this](const Texts& codes) {
        const Texts before = phone.texts();
        for (const std::string& code : codes) phone.receive(code);
        // These are empty, too short, not numeric, unknown pairs, a number too big for 32 bits and
        // a message of the game itself.
        for (const char* code : {"", "15", "x|y", "11|1002| ", "10|1001| ", "99999999999|0", "rqu|$"}) {
            phone.receive(code);
        }
        EXPECT_EQ(phone.texts(), before);
        EXPECT_THAT(phone.takeSent(), IsEmpty());
        EXPECT_THAT(phone.takeLinkCalls(), IsEmpty());
    };
    joinHost();
    // 13|1002 is the answer a guest gives, so a guest that receives it does nothing. The codes
    // tried on the host below are likewise those a host sends.
    expectIgnored({"13|1002| "});
    phone.receive("15|1001| ");
    hostWithGuest();
    expectIgnored({"15|1001| ", "10|1000|Eve|e|0|1.2|", "10|1002| ", "14|1003| "});
}

TEST_F(BluetoothSetup, TheLinkOutlivesTheScreen) {
    const auto expectSameAfterLeaving = [this] {
        const Texts before = phone.texts();
        phone.push(backButton);
        ASSERT_FALSE(phone.find<BluetoothSetting>());
        // One code suits each role, so the lambda serves both. A code that arrives with no screen
        // open is neither answered nor made up for when the screen reopens.
        phone.receive("10|1002| ");
        phone.receive("13|1002| ");
        open();
        EXPECT_EQ(phone.texts(), before);
        EXPECT_THAT(phone.takeSent(), IsEmpty());
        EXPECT_THAT(phone.takeLinkCalls(), IsEmpty());
    };
    joinHost();
    expectSameAfterLeaving();
    phone.receive("15|1001| ");
    hostWithGuest();
    expectSameAfterLeaving();
}

TEST_F(BluetoothSetup, CatchesUpWithWhoCameAndWentWhileItWasClosed) {
    const auto whileClosed = [this](const char* event, const char* name) {
        phone.push(backButton);
        phone.callNative(event, {name, "peer"});
        open();
    };
    joinHost();
    whileClosed("disconnected", "Bob");
    // A guest that has lost its host closes the link on reopening. A host in the same place keeps
    // it and unblocks it for the next guest.
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("openClose()"));
    ASSERT_TRUE(offersRoles());

    hostWithGuest();
    whileClosed("disconnected", "Bob");
    EXPECT_FALSE(phone.shows("Bob"));
    EXPECT_THAT(phone.takeLinkCalls(), ElementsAre("unblock()"));

    whileClosed("connectedFromClient", "Cat");
    EXPECT_THAT(phone.takeSent(), ElementsAre("10|1000|Ann|me|0|1.2|", "10|1000|Ann|me|0|1.2|Cat|peer|1|1.0|"));
}

TEST_F(BluetoothSetup, SpeaksKoreanRussianOrElseEnglish) {
    const std::vector<std::pair<lang, Texts>> languages{
        {lang::Korean, {"방 만들기", "방 입장"}},
        {lang::Russian,
         {"Владелец", "If you have any problem connecting devices, please turn off and on the Bluetooth"}},
        {lang::Polish, {"Host", "Guest"}},
    };
    // Russian has its own word for Host but shows the hint in English, and Polish falls back to
    // English for both roles.
    for (const auto& [language, texts] : languages) {
        CHLanguage::setLanguage(language);
        open();
        EXPECT_THAT(phone.texts(), IsSupersetOf(texts));
    }
}

TEST(BluetoothHub, TellsEachObserverOnceInOrderEvenOneThatJustRegistered) {
    struct Listener final : BTObserver {
        std::function<void()> hear;
        void onError() override { hear(); }
    } first, second, late;
    std::string heard;
    ZemBluetoothManager hub;
    first.hear = [&] {
        heard += "1";
        // Registers late while the hub is telling its observers, so the round must cope with a
        // list that grows.
        hub.registBTObserver(&late);
    };
    second.hear = [&] { heard += "2"; };
    late.hear = [&] { heard += "3"; };

    // The null and the second &first are ignored. The first error then gives 123 and the second,
    // with first gone, 23.
    for (BTObserver* observer : std::vector<BTObserver*>{&first, nullptr, &second, &first})
        hub.registBTObserver(observer);
    hub.error();
    hub.unregistBTObserver(&first);
    hub.error();
    EXPECT_EQ(heard, "12323");
}

} // namespace
} // namespace test
