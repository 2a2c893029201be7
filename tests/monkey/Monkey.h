#pragma once

#include <deque>
#include <random>

#include "tests/host/link/LinkedApp.h"
#include "tests/support/GameServer.h"
#include "tests/support/ScriptedPlayer.h"

namespace test {

/// Whether `ancestor` is the node or holds it.
bool isInside(const engine::Node* node, const engine::Node* ancestor);
/// The popup in front, which keeps every touch from what lies behind it, or null.
engine::Node* frontPopup(Device& device);

/// One of the two devices, which can be restarted on its profile after the quit question.
struct Seat {
    std::string name;
    std::string email;
    std::shared_ptr<TempFolder> profile = std::make_shared<TempFolder>();
    std::unique_ptr<LinkedApp> app;
    int restarts = 0;
};

/// Two whole games beside each other, linked over the desktop's service and signed in to one real game server,
/// worked by random taps, typing, back presses, trips to the background and passing time. The seed picks every
/// event; the sockets decide when the answers come, so a run repeats its events but not always their outcome.
///
/// Every `checkEvery` events, and at the end, each device must find its way back to the top menu within a
/// bounded number of steps, as a user would: the back key, and buttons that close, cancel or leave.
class Monkey {
public:
    Monkey(GameServer& server, std::uint64_t seed);

    void run(long events, long checkEvery = 1000);

    long eventsRun() const { return eventsRun_; }
    /// How often each kind of screen and popup was in front after an event.
    const std::map<std::string, long>& screensSeen() const { return seen_; }
    int restarts() const { return seats_[0].restarts + seats_[1].restarts; }

private:
    using Action = std::function<void()>;

    void start(Seat& seat);
    LinkedApp& app() { return *seats_[current_].app; }

    // The events.

    void step();
    void tapSomething();
    void tapBoard();
    void typeSomething();
    void pressKey();
    void moveTables();
    void letTimePass();
    void offerInternetGame();
    /// Takes both devices from their top menus through the Bluetooth setup to the host's game settings, which
    /// random taps would hardly ever do together.
    void linkBoth();

    // The way back.

    /// True once both devices are at the top menu with nothing over it. A device that has ended through the quit
    /// question is started again. The two take their steps in turn, since a game between them ends by agreement.
    bool findTheWayOut();
    /// Waits for what a device that waits for its peer's answer is owed. False if it never comes.
    bool awaitThePeer();
    bool isAtTopMenu(Device& device);
    /// One step towards the top menu: a tap on what closes, cancels or leaves the frontmost screen. False when
    /// there is nothing to do but wait.
    bool stepOut(Device& device);

    void reportStuck();
    void note(std::string event);
    void noteScreen();
    std::string trail() const;

    template <class T> const T& pick(const std::vector<T>& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)];
    }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
    float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

    GameServer& server_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    std::array<Seat, 2> seats_;
    std::size_t current_ = 0;
    ScriptedPlayer ann_;
    ScriptedPlayer bob_;
    long eventsRun_ = 0;
    std::deque<std::string> trail_;
    std::map<std::string, long> seen_;
};

} // namespace test
