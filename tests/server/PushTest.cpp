/*
 * Follows a push from the game event that causes it to the device that shows it. Some tests run a
 * real push service on a simulated phone, others poll the server by hand to see its raw answers.
 * The server holds a push until the device names its number as received, and the tests check that
 * this survives restarts, absence, a change of player and a locked file.
 */
#include <SQLiteCpp/Database.h>

#include "tests/server/Table.h"

namespace test {
namespace {

/// An application that only notes its pushes, each cut to "kind|game".
class Listener final : public engine::Application {
public:
    explicit Listener(std::vector<std::string>& heard) : heard_(heard) {}

    bool onLaunch() override { return true; }
    void onBackground() override {}
    void onForeground() override {}
    engine::SurfaceAttributes surfaceAttributes() const override { return {}; }
    std::vector<engine::NativeMethod> nativeMethods() const override {
        return {{"onReceivePush", "(Ljava/lang/String;)V", [this](const engine::HostArguments& arguments) {
                     const auto& text = std::get<std::string>(arguments[0]);
                     // Cuts off the time, which follows the last bar: "join_game|1|" and a number
                     // becomes "join_game|1".
                     heard_.push_back(text.substr(0, text.rfind('|')));
                 }}};
    }

private:
    std::vector<std::string>& heard_;
};

class Phone {
public:
    explicit Phone(const DeviceOptions& options) : device_(std::make_unique<Listener>(heard_), options) {}

    std::string pushId() { return std::get<std::string>(device_.host().call("getPushID", "()Ljava/lang/String;", {})); }
    /// Waits for that many pushes, and takes all that have come.
    std::vector<std::string> hear(std::size_t count) {
        EXPECT_TRUE(device_.await([&] { return heard_.size() >= count; }));
        // Takes more than was asked for if more has come, so a push delivered twice shows up in
        // the caller's comparison.
        return std::exchange(heard_, {});
    }

private:
    // The listener keeps a reference to this list, so it must be declared before the device. The
    // service uses the device and comes last.
    std::vector<std::string> heard_;
    Device device_;
    desktop::PushService service_{device_.host(), device_.engine()};
};

using Pushes = Table;

TEST_F(Pushes, EachReachesTheGameOnceAndInOrderThroughRestartsOfTheServer) {
    Phone phone(server.deviceOptions());
    ann.ask("connect", {{"push_id", phone.pushId()}});
    ann.startGameWith(bob);
    EXPECT_THAT(phone.hear(1), ElementsAre("join_game|1"));

    server.restart();
    ann.playWith(bob, 1, "e2e4 e7e5");
    server.restart();
    bob.resign(1);
    EXPECT_THAT(phone.hear(2), ElementsAre("turn_change|1", "resign|1"));
}

TEST_F(Pushes, TheyWaitForAProfileThatIsAway) {
    const DeviceOptions profile = server.deviceOptions();
    // This phone is gone at the end of the line, so the pushes below find nobody on its profile.
    const std::string id = Phone(profile).pushId();
    EXPECT_NE(Phone(server.deviceOptions()).pushId(), id);
    ann.ask("connect", {{"push_id", id}});
    bob.resign(bob.startGameWith(ann));
    pass(23h);
    bob.resign(bob.startGameWith(ann));
    pass(2h);
    server.restart();

    Phone phone(profile);
    // The first resignation is 25 hours old by now and no longer comes. The second is 2 hours old
    // and does.
    EXPECT_THAT(phone.hear(1), ElementsAre("resign|2"));
    EXPECT_EQ(phone.pushId(), id);
    EXPECT_NE(Phone(profile).pushId(), id) << "Two windows would get each other's pushes";
}

TEST_F(Pushes, APushIsRepeatedUntilItsOwnDeviceHasReceivedIt) {
    // An empty poll would otherwise be held open. The restart below puts the short limit into
    // effect.
    server.http.pollLimit = 1ms;
    server.restart();
    Connection connection(server.port());
    const auto poll = [&connection](const ScriptedPlayer& player, int received) {
        connection.post(quarro::pushPath, "push_id=" + player.pushId() + "&received=" + std::to_string(received));
        const engine::HttpResponse answer = connection.receive();
        return std::to_string(answer.status) + ": " + answer.body;
    };
    ann.startGameWith(bob);
    const std::string waiting = "200: 1 join_game|1|" + at(0) + "\n";
    EXPECT_EQ(poll(ann, 0), waiting);
    // Eve names number 1, but that is Ann's push: it is still there when Ann asks again. A number
    // that was never handed out, such as 77, removes nothing either.
    EXPECT_EQ(poll(eve, 1), "200: ");
    EXPECT_EQ(poll(ann, 77), waiting);
    EXPECT_EQ(poll(ann, 1), "200: ");
}

TEST_F(Pushes, ADeviceGetsThoseOfItsLastPlayerOnly) {
    ann.startGameWith(bob);
    eve.ask("connect", {{"push_id", ann.pushId()}});
    bob.resign(1);
    eve.startGameWith(bob);
    // Ann's own two pushes from game 1 are gone from this device, since Eve has connected with its
    // ID. What comes is the join in Eve's game.
    EXPECT_THAT(ann.takePushes(), ElementsAre("join_game|2"));
}

TEST_F(Pushes, APollThatFindsTheFileLockedIsRefusedAtOnceAndLosesNothing) {
    ann.startGameWith(bob);
    SQLite::Database other(server.dataFile(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    // Naming what it has received is the first change of its transaction, so the server asks for the lock now. The
    // patience is a moment, well short of the time that it waits for the file as it starts: had it waited now, it
    // would have the lock afterwards.
    Connection poll(server.port(), std::chrono::seconds(3));
    poll.post(quarro::pushPath, "push_id=" + ann.pushId() + "&received=1");
    // The answer must be there before the lock is released, or the poll could succeed after all.
    poll.awaitInput();
    other.exec("ROLLBACK");
    ASSERT_EQ(poll.receive().status, 503);
    // The refused poll named this push as received, but nothing of that was kept, so it comes
    // again.
    EXPECT_THAT(ann.takePushes(), ElementsAre("join_game|1"));
}

} // namespace
} // namespace test
