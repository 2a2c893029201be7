// Two whole games from their top menus on, linked by the desktop's service over real sockets.

#include <gmock/gmock.h>

#include "game/Util/ZemUtil.h"
#include "game/app/bridge/CHCommon.h"
#include "game/btplay/BluetoothInterface.h"
#include "game/play/saved/ChessPlayInfo.h"
#include "tests/game/play/Screen.h"
#include "tests/host/link/LinkedApp.h"
#include "tests/support/FatalFailures.h"
#include "tests/support/Play.h"

namespace test {
namespace {

using namespace quarro;

class TwoDevices : public testing::Test {
protected:
    TwoDevices() {
        ann->engine();
        BluetoothInterface::setBluetoothName("Ann");
        bob->engine();
        BluetoothInterface::setBluetoothName("Bob");
    }

    static void awaitText(Device& device, std::string_view text) {
        ASSERT_TRUE(device.await([&] { return device.shows(text); })) << text;
    }

    /// Once the host's players have come, the guest no longer dims their names.
    static void awaitPlayers(Device& guest, std::string_view host) {
        ASSERT_TRUE(guest.await([&] {
            const Label* name = guest.findLabel(host);
            return name && name->color() == colors::white;
        })) << host;
    }

    static void push(Device& device, std::string_view button) {
        awaitText(device, button);
        device.tap(button);
        device.wait(100ms);
    }

    /// From the setup screens, with Ann as the host.
    void link() {
        push(*ann, "Host");
        push(*bob, "Guest");
        push(*bob, "Ann");
        awaitText(*ann, "Bob");
        awaitPlayers(*bob, "Ann");
    }

    void linkFromTheTopMenus() {
        for (Device* device : {&*ann, &*bob}) device->tap({540, 597});
        link();
    }

    /// Both games are open, in their settings.
    void openGames() {
        push(*ann, "Start");
        ASSERT_TRUE(bob->await([&] {
            const auto calls = bob->host().takeCalls();
            return std::ranges::count(calls, "sendToAllBTMessage(13|1002| )") > 0;
        }));
        awaitText(*ann, "Game settings");
        awaitText(*bob, "Game settings");
    }

    void start() {
        openGames();
        startOpenGames();
    }

    void startOpenGames() {
        startGame(*ann);
        ASSERT_TRUE(bob->await([&] { return bob->find<CHPiece>() != nullptr; }));
    }

    void playBoth(std::string_view moves) {
        for (const std::string& move : ZemUtil::divideToken(moves, " ")) {
            Device& mover = boardOn(*ann).isMyTurn() ? *ann : *bob;
            Device& other = &mover == &*ann ? *bob : *ann;
            play(mover, move);
            const std::string played = movesOn(mover);
            const bool over = boardOn(mover).isFinished();
            ASSERT_TRUE(other.await([&] { return movesOn(other) == played && (over || boardOn(other).isMyTurn()); }));
            finishMove(other);
        }
    }

    /// From the top menus: a game on the link ends in a mate, and Ann, the host, goes back to her setup screen while
    /// Bob stays in the game.
    void finishAGameThatTheHostLeavesFirst() {
        linkFromTheTopMenus();
        start();
        playBoth("f2f3 e7e5 g2g4 d8h4");
        for (Device* device : {&*ann, &*bob}) device->tap("OK");
        pressInMenu(*ann, "Exit");
        ann->tap("Yes");
        ann->tap({540, 597});
    }

    void expectAgreedDrawShown() {
        for (Device* device : {&*ann, &*bob}) {
            EXPECT_EQ(resultOn(*device), chessResult::AgreedDraw);
            EXPECT_EQ(textAt(*device, bottomResult), "Draw - Mutual agreement");
            EXPECT_EQ(textAt(*device, topResult), "Draw - Mutual agreement");
        }
    }

    static std::string savedMoves(Device& device) {
        saveGame(device, "game");
        Array<CHSoo> moves;
        int seconds = 0;
        const ChessPlayInfo game = CHCommon::loadChessfile(moves, "game", seconds);
        std::string text = game.whiteName + " " + game.blackName + " ";
        for (const auto& soo : moves) text += soo->toString();
        return text;
    }

    /// Ann opens the saved game in her review, shows its first `shown` moves and resumes them as the host.
    void resumeFromTheReview(const Array<CHSoo>& moves, int shown) {
        ann->engine();
        ASSERT_TRUE(CHCommon::saveChessfile(moves, "old", 900, "White", "Black"));
        ann->tap({540, 237});
        ann->tap("old");
        ann->tap("Open");
        for (int step = 0; step < shown; ++step) {
            ann->tap({668, 100});
            ann->wait(1s);
        }
        ann->tap("More");
        ann->wait(1s);
        ann->tap("Resume\nBluetooth game");
        ann->tap("Yes");
        bob->tap({540, 597});
        link();
    }

    std::optional<LinkedApp> ann{std::in_place};
    std::optional<LinkedApp> bob{std::in_place, DeviceOptions{.clock = ann->options().clock}};
    // Every later step of these tests waits for what the failed one did not bring about.
    const FatalFailuresEndTheTest stopAtFirstFailure;
};

TEST_F(TwoDevices, PlayUndoMateSaveAndThenDrawOnTheSameLink) {
    linkFromTheTopMenus();
    start();
    playBoth("e2e4 e7e5 d1h5 g7g6");
    pressInMenu(*bob, "Undo");
    bob->tap("Yes");
    push(*ann, "Yes");
    ASSERT_TRUE(bob->await([&] { return movesOn(*bob) == "e2e4 e7e5 d1h5"; }));
    playBoth("b8c6 f1c4 g8f6 h5f7");

    for (Device* device : {&*ann, &*bob}) {
        EXPECT_TRUE(device->shows("White Wins - Checkmate"));
        device->tap("OK");
    }
    const std::string saved = savedMoves(*ann);
    EXPECT_THAT(saved, testing::StartsWith("Ann Bob 0;0;4;1;4;3;6;0;"));
    EXPECT_EQ(savedMoves(*bob), saved);

    for (Device* device : {&*ann, &*bob}) {
        pressInMenu(*device, "Exit");
        device->tap("Yes");
        device->tap({540, 597});
    }
    start();
    playBoth("d2d4");
    pressInMenu(*ann, "Draw");
    ann->tap("Yes");
    push(*bob, "Yes");
    awaitText(*ann, "Your opponent has agreed to a draw.");
    EXPECT_EQ(resultOn(*bob), chessResult::AgreedDraw);
    expectAgreedDrawShown();
}

TEST_F(TwoDevices, ResumeFromTheReviewAndLoseOnTime) {
    resumeFromTheReview({CHSoo::parce("0;0;4;1;4;3;6;0;20;900!"), CHSoo::parce("0;1;4;6;4;4;6;0;20;30!")}, 1);
    start();
    EXPECT_EQ(movesOn(*bob), "e2e4") << "The game goes on from the move that was shown";

    playBoth("c7c5");
    ann->skip(20s);
    EXPECT_TRUE(ann->shows("Black Wins - Timeout"));
    awaitText(*bob, "Black Wins - Timeout");
    ann->tap("OK");
    EXPECT_TRUE(ann->shows("List")) << "back in the review";
}

TEST_F(TwoDevices, BothShowTheCountersOfTheResumedPositionFromTheSettingsOn) {
    Array<CHSoo> moves;
    for (const char* move : {"2;0;6;0;5;2;6;0;899;900!", "2;1;6;7;5;5;6;0;899;899!", "2;0;5;2;6;0;6;0;898;899!",
                             "2;1;5;5;6;7;6;0;898;898!", "2;0;6;0;5;2;6;0;897;898!", "2;1;6;7;5;5;6;0;897;897!"}) {
        moves.push_back(CHSoo::parce(move));
    }
    // After g1f3 g8f6 f3g1 f6g8 g1f3 the position stands for the second time, and white's knight has moved thrice.
    resumeFromTheReview(moves, 5);
    openGames();
    ASSERT_TRUE(bob->await([&] { return bob->shows("2/3"); }));
    for (Device* device : {&*ann, &*bob}) EXPECT_TRUE(device->shows("2/3") && device->shows("3/50"));

    startOpenGames();
    for (Device* device : {&*ann, &*bob}) {
        EXPECT_EQ(movesOn(*device), "g1f3 g8f6 f3g1 f6g8 g1f3");
        EXPECT_TRUE(device->shows("2/3") && device->shows("3/50")) << testing::PrintToString(device->texts());
    }
}

TEST_F(TwoDevices, AGuestThatTurnsBackAfterAgreeingToStartLeavesTheHostFreeToGo) {
    linkFromTheTopMenus();
    push(*ann, "Start");
    ASSERT_TRUE(bob->await([&] {
        const auto calls = bob->host().takeCalls();
        return std::ranges::count(calls, "sendToAllBTMessage(13|1002| )") > 0;
    }));
    // Its answer is on its way, and the host will open the game.
    bob->tap({980, 1800});
    bob->wait(100ms);
    ASSERT_TRUE(bob->shows("Bluetooth game")) << "back at the top menu";

    awaitText(*ann, "Disconnected bluetooth");
    EXPECT_FALSE(ann->shows("Game settings"));
    ann->tap("OK");
    pressInMenu(*ann, "Exit");
    ann->tap("Yes");
    EXPECT_TRUE(ann->shows("Bluetooth game"));

    bob->tap({540, 597});
    EXPECT_TRUE(bob->shows("Guest")) << "free to link anew";
}

/// Nothing but the back key leads out of the game settings, on either device, and both are free to link again.
TEST_F(TwoDevices, TheBackKeyLeavesTheGameSettingsOnEitherDevice) {
    for (const bool hostTurnsBack : {true, false}) {
        SCOPED_TRACE(hostTurnsBack ? "the host turns back" : "the guest turns back");
        linkFromTheTopMenus();
        openGames();
        LinkedApp& leaver = hostTurnsBack ? *ann : *bob;
        LinkedApp& other = hostTurnsBack ? *bob : *ann;
        leaver.pressBack();
        leaver.wait(100ms);
        ASSERT_TRUE(leaver.shows("Bluetooth game")) << "back at the top menu";

        awaitText(other, "Disconnected bluetooth");
        EXPECT_FALSE(other.shows("Game settings"));
        other.tap("OK");
        pressInMenu(other, "Exit");
        other.tap("Yes");
        ASSERT_TRUE(other.shows("Bluetooth game"));
    }
    // Ann still hosts: only her guest left.
    for (Device* device : {&*ann, &*bob}) device->tap({540, 597});
    push(*bob, "Guest");
    push(*bob, "Ann");
    awaitText(*ann, "Bob");
    start();
    playBoth("e2e4 e7e5");
}

TEST_F(TwoDevices, ARemovedGuestMayComeBackAndOutlivesItsHost) {
    linkFromTheTopMenus();
    ann->tap({929, 1334});
    push(*ann, "OK");
    awaitText(*bob, "Guest");
    ASSERT_TRUE(ann->await([&] { return !ann->shows("Bob"); }));

    push(*bob, "Guest");
    push(*bob, "Ann");
    awaitText(*ann, "Bob");
    start();
    playBoth("e2e4");
    ann.reset();
    awaitText(*bob, "Disconnected bluetooth");
    EXPECT_TRUE(boardOn(*bob).isFinished());

    bob->tap("OK");
    pressInMenu(*bob, "Exit");
    bob->tap("Yes");
    bob->tap({540, 597});
    EXPECT_TRUE(bob->shows("Guest")) << "free to link anew";
}

TEST_F(TwoDevices, AGuestGetsInAndPlaysThoughIdleConnectionsCrowdTheHost) {
    desktop::LinkOptions patient = privateLink();
    // Silence alone would end no idle connection before the test gives up.
    patient.silenceLimit = patient.joinLimit = 10min;
    bob.reset();
    ann.emplace(DeviceOptions{}, patient);
    bob.emplace(DeviceOptions{.clock = ann->options().clock}, patient);
    LinkedApp scout(DeviceOptions{.clock = ann->options().clock}, patient);
    for (auto& [device, name] : {std::pair{&*ann, "Ann"}, std::pair{&*bob, "Bob"}, std::pair{&scout, "Scout"}}) {
        device->engine();
        BluetoothInterface::setBluetoothName(name);
        device->tap({540, 597});
    }
    push(*ann, "Host");
    push(scout, "Guest");
    awaitText(scout, "Ann");

    const sockaddr_storage host = patient.listen.withPort(patient.firstPort);
    std::vector<engine::Descriptor> idle;
    for (int i = 0; i < 200; ++i) {
        const engine::Descriptor& socket = idle.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        ASSERT_EQ(::connect(socket.get(), reinterpret_cast<const sockaddr*>(&host), sizeof host), 0);
    }
    const timeval patience{.tv_sec = 60};
    ::setsockopt(idle.front().get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::array<char, 4096> offer{};
    ssize_t count = 0;
    while ((count = ::recv(idle.front().get(), offer.data(), offer.size(), 0)) > 0) continue;
    EXPECT_TRUE(count == 0 || errno == ECONNRESET) << "The connection that waited longest made way";

    push(*bob, "Guest");
    push(*bob, "Ann");
    awaitText(*ann, "Bob");
    start();
    playBoth("e2e4 e7e5 g1f3");
}

TEST_F(TwoDevices, AGuestGivesUpOnAHostWhoseSetupScreenIsClosedAndJoinsItOnceItIsBack) {
    for (Device* device : {&*ann, &*bob}) device->tap({540, 597});
    push(*ann, "Host");
    ann->tap({980, 1800});
    ann->wait(100ms);
    ASSERT_TRUE(ann->shows("Bluetooth game")) << "back at the top menu, and still a host";

    push(*bob, "Guest");
    push(*bob, "Ann");
    const auto waitsForAnn = [&] { return bob->shows("Ann") && bob->shows("Bob") && !bob->shows("Select a host."); };
    ASSERT_TRUE(waitsForAnn()) << "It shows whom it waits for";
    bob->wait(4s);
    ASSERT_TRUE(waitsForAnn());
    bob->wait(1s);
    ASSERT_TRUE(bob->shows("Select a host.")) << "The guest has given up";
    EXPECT_FALSE(bob->shows("Ann"));

    ann->tap({540, 597});
    // The link may tell her only now, and she sends her players each time.
    bool came = false;
    bool went = false;
    ASSERT_TRUE(ann->await([&] {
        for (const std::string& call : ann->host().takeCalls()) {
            if (!call.starts_with("sendToAllBTMessage(10|1000|")) continue;
            const bool listsBob = call.find("|Bob|") != std::string::npos;
            went = went || (came && !listsBob);
            came = came || listsBob;
        }
        return went && ann->shows("Start") && !ann->shows("Bob");
    })) << "Her guest came and went";
    // She is back on the list that stayed open, within 15 s of her setup screen, which came after he gave up.
    bob->wait(10s);
    awaitText(*bob, "Ann");
    push(*bob, "Ann");
    awaitText(*ann, "Bob");
    awaitPlayers(*bob, "Ann");
    bob->wait(10s);
    EXPECT_TRUE(bob->shows("Ann") && bob->shows("Bob")) << "A host that answers keeps its guest";
    start();
    playBoth("e2e4");
}

/// Leaving a game leaves the link as it is: a host that leaves a finished game first is still linked to its guest,
/// which is told of nothing, and once both are back on their setup screens the next game starts on that link.
TEST_F(TwoDevices, AHostThatLeavesAFinishedGameFirstKeepsItsGuestForTheNext) {
    finishAGameThatTheHostLeavesFirst();
    // The guest is still in its game, and does not answer.
    push(*ann, "Start");
    ann->wait(3s);
    ASSERT_TRUE(ann->shows("Bob"));
    ASSERT_TRUE(bob->shows("Checkmate") && !bob->shows("Disconnected bluetooth"));

    pressInMenu(*bob, "Exit");
    bob->tap("Yes");
    bob->tap({540, 597});
    awaitPlayers(*bob, "Ann");
    start();
    playBoth("e2e4 e7e5");
}

/// Leaving a finished game keeps the link, and the guest still in its own finished game is told once its host does
/// leave the link, by closing it or by quitting.
TEST_F(TwoDevices, AGuestLeftInAFinishedGameIsToldWhenItsHostLeavesTheLink) {
    for (const bool hostQuits : {false, true}) {
        SCOPED_TRACE(hostQuits ? "the host quits" : "the host closes the link");
        finishAGameThatTheHostLeavesFirst();
        awaitText(*ann, "Bob");
        if (hostQuits) {
            ann.reset();
        } else {
            ann->tap({929, 1078});
            push(*ann, "OK");
            ann->tap({980, 1800});
            ann->wait(1s);
        }
        awaitText(*bob, "Disconnected bluetooth");
        bob->tap("OK");
        pressInMenu(*bob, "Exit");
        bob->tap("Yes");
        ASSERT_TRUE(bob->shows("Bluetooth game"));
    }
}

} // namespace
} // namespace test
