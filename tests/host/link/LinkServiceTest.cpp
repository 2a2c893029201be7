#include <deque>

#include <gmock/gmock.h>

#include "game/btplay/BluetoothInterface.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "host/desktop/Options.h"
#include "tests/host/link/LinkedApp.h"

namespace test {
namespace {

using namespace quarro;
using desktop::LinkFrame;
using desktop::LinkOptions;
using Kind = LinkFrame::Kind;

/// A game that stays on its top menu and notes what the link reports.
class Station : public LinkedApp, private BTObserver {
public:
    explicit Station(std::string_view name, LinkOptions options = privateLink()) : LinkedApp({}, std::move(options)) {
        link().setBluetoothName(name);
        address = link().getMyAddress();
        ZemBluetoothManager::sharedBluetoothManager().registBTObserver(this);
    }

    /// The link as this device's game sees it.
    BluetoothInterface link() {
        engine();
        return {};
    }

    std::string nextEvent() {
        if (!await([this] { return !events_.empty(); })) return "nothing";
        std::string event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

    void join(Station& host) {
        const std::string name = host.link().getBluetoothName();
        link().openGuest();
        ASSERT_EQ(nextEvent(), "found " + name);
        link().connectToServer(host.address);
        ASSERT_EQ(nextEvent(), "joined " + name);
        ASSERT_EQ(host.nextEvent(), "guest " + address);
    }

    std::string address;

private:
    using Text = const std::string&;
    void onDiscoverAvailableServer(Text name, Text) override { events_.push_back("found " + name); }
    void onDiscoverUnAvailableServer(Text other) override { events_.push_back("gone " + other); }
    void onConnectedToServer(Text name, Text) override { events_.push_back("joined " + name); }
    void onConnectedFromClient(Text, Text other) override { events_.push_back("guest " + other); }
    void onFailToConnectToServer(Text other) override { events_.push_back("failed " + other); }
    void onDisconnected(Text name, Text) override { events_.push_back("lost " + name); }
    void onRecievedMessage(Text name, Text, Text message) override { events_.push_back(name + ": " + message); }

    std::deque<std::string> events_;
};

/// Another program at a host's port, which sends what it likes and reads only when told to.
class Stranger {
public:
    explicit Stranger(int hostNumber = 0) {
        const sockaddr_storage address = privateLink().listen.withPort(privateLink().firstPort + hostNumber);
        EXPECT_EQ(connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const timeval patience{.tv_sec = 60};
        setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }

    void send(std::string_view bytes) { ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void join() { send(LinkFrame{Kind::Join, desktop::LinkIdentity{"Eve", address}.encode()}.encode()); }

    bool isHungUpOn() {
        std::array<char, 4096> bytes{};
        ssize_t count = 0;
        while ((count = recv(socket_.get(), bytes.data(), bytes.size(), 0)) > 0) {
        }
        return count == 0 || errno == ECONNRESET;
    }

    static constexpr const char* address = "00:11:22:33:44:55";

private:
    Descriptor socket_{socket(AF_INET, SOCK_STREAM, 0)};
};

/// Returns once the host can be reached.
void openHost(Station& host) {
    host.link().openHost();
    Station scout("Scout");
    scout.link().openGuest();
    ASSERT_THAT(scout.nextEvent(), testing::StartsWith("found"));
}

TEST(LinkService, AGuestSeesHostsComeAndGo) {
    Station ann("Ann"), bob("Bob"), guest("Guest");
    guest.link().openGuest();
    ann.link().openHost();
    EXPECT_EQ(guest.nextEvent(), "found Ann");
    bob.link().openHost();
    EXPECT_EQ(guest.nextEvent(), "found Bob");

    ann.link().block();
    EXPECT_EQ(guest.nextEvent(), "gone " + ann.address);
    guest.link().connectToServer(ann.address);
    EXPECT_EQ(guest.nextEvent(), "failed " + ann.address);
    ann.link().unblock();
    EXPECT_EQ(guest.nextEvent(), "found Ann");

    bob.link().block();
    EXPECT_EQ(guest.nextEvent(), "gone " + bob.address);
    bob.link().openHost();
    EXPECT_EQ(guest.nextEvent(), "found Bob") << "Hosting anew clears a block";
    bob.link().openClose();
    EXPECT_EQ(guest.nextEvent(), "gone " + bob.address);
}

TEST(LinkService, TextsArriveAloneWholeAndInOrderUntilTheLinkCloses) {
    Station host("Ann"), guest("Боб");
    EXPECT_EQ(host.link().getBTState(), BTState::None);
    host.link().openHost();
    guest.join(host);
    EXPECT_EQ(host.link().getBTState(), BTState::Host);
    EXPECT_EQ(guest.link().getBTState(), BTState::Guest);
    EXPECT_EQ(guest.link().getServerAddress(), host.address);

    const std::vector<std::string> texts{"rqu|$", "", "체스", std::string(300'000, 'x'), "cau|$"};
    for (const std::string& text : texts) guest.link().sendToAllBTMessage(text);
    for (const std::string& text : texts) EXPECT_TRUE(host.nextEvent() == "Боб: " + text) << text.size();

    host.link().sendToAllBTMessage("last words");
    host.link().openClose();
    EXPECT_EQ(host.link().getBTState(), BTState::None);
    EXPECT_EQ(guest.nextEvent(), "Ann: last words");
    EXPECT_EQ(guest.nextEvent(), "lost Ann");
    EXPECT_EQ(guest.link().getBTState(), BTState::Guest);
    EXPECT_EQ(guest.link().getServerAddress(), "");
}

TEST(LinkService, AHostTakesOneGuestAtATime) {
    Station host("Ann"), late("Late");
    host.link().openHost();
    late.link().openGuest();
    EXPECT_EQ(late.nextEvent(), "found Ann");
    {
        Station first("First");
        first.join(host);
        EXPECT_EQ(late.nextEvent(), "gone " + host.address);
    }
    EXPECT_EQ(host.nextEvent(), "lost First");
    EXPECT_EQ(late.nextEvent(), "found Ann");
}

TEST(LinkService, EventsOfAClosedLinkDoNotReachTheNext) {
    Station host("Ann");
    openHost(host);
    Stranger stranger;
    stranger.join();
    stranger.send(std::string(4, '\0'));
    ASSERT_TRUE(stranger.isHungUpOn());

    // The stranger's coming is queued by now, but no frame has run.
    host.link().openGuest();
    host.link().connectToServer("nobody");
    EXPECT_EQ(host.nextEvent(), "failed nobody");
}

TEST(LinkService, ABadFrameClosesThatConnectionAndNothingElse) {
    Station host("Ann"), guest("Bob");
    openHost(host);
    guest.link().openGuest();
    ASSERT_EQ(guest.nextEvent(), "found Ann");

    const auto joinAs = [](std::string name, std::string address) {
        return LinkFrame{Kind::Join, desktop::LinkIdentity{std::move(name), std::move(address)}.encode()}.encode();
    };
    for (const std::string& bytes : {
             std::string("GET / HTTP/1.1\r\n\r\n"),
             std::string("\x00\x10\x00\x01", 4),
             std::string(4, '\0'),
             LinkFrame{Kind{'?'}}.encode(),
             LinkFrame{Kind::Text, "15|1001| "}.encode(),
             LinkFrame{Kind::Join, "quarro-link/1 00"}.encode(),
             joinAs("Eve", "00|11|22|33|44|55"),
             joinAs("Eve", host.address),
         }) {
        Stranger stranger;
        stranger.send(bytes);
        EXPECT_TRUE(stranger.isHungUpOn()) << testing::PrintToString(bytes);
    }

    guest.link().connectToServer(host.address);
    EXPECT_EQ(guest.nextEvent(), "joined Ann");
    EXPECT_EQ(host.nextEvent(), "guest " + guest.address);
}

TEST(LinkService, AFrozenPeerHoldsNobodyUpAndIsGivenUp) {
    LinkOptions impatient = privateLink();
    impatient.silenceLimit = 1s;
    Station host("Ann", impatient);
    openHost(host);
    Stranger frozen;
    frozen.join();
    ASSERT_EQ(host.nextEvent(), std::string("guest ") + Stranger::address);

    // Far more than the sockets hold.
    for (int i = 0; i < 32; ++i) host.link().sendToAllBTMessage(std::string(500'000, 'x'));
    EXPECT_EQ(host.nextEvent(), "lost Eve");
}

TEST(LinkService, HeartbeatsKeepAQuietLinkAlive) {
    LinkOptions impatient = privateLink();
    impatient.silenceLimit = 2s;
    Station host("Ann", impatient), guest("Bob", impatient), hourglass("Hourglass", impatient);
    host.link().openHost();
    guest.join(host);

    // By the time a silent stranger is given up, the link has been quiet for longer.
    openHost(hourglass);
    ASSERT_TRUE(Stranger(1).isHungUpOn());

    guest.link().sendToAllBTMessage("still here");
    EXPECT_EQ(host.nextEvent(), "Bob: still here");
}

TEST(LinkService, AGuestThatHasNotJoinedIsHungUpOnButKeepsItsHostWhileItChooses) {
    LinkOptions hasty = privateLink();
    hasty.joinLimit = 300ms;
    // Silence alone would end no connection before the test gives up.
    hasty.silenceLimit = 10min;
    Station host("Ann", hasty), guest("Bob", hasty);
    openHost(host);
    guest.link().openGuest();
    ASSERT_EQ(guest.nextEvent(), "found Ann");

    // Each came after the guest, and so was hung up on after it.
    for (int i = 0; i < 3; ++i) {
        Stranger lingering;
        lingering.send(LinkFrame{Kind::Heartbeat}.encode());
        EXPECT_TRUE(lingering.isHungUpOn());
    }
    guest.link().connectToServer(host.address);
    EXPECT_EQ(guest.nextEvent(), "joined Ann");
    EXPECT_EQ(host.nextEvent(), "guest " + guest.address);
    guest.link().sendToAllBTMessage("rqu|$");
    EXPECT_EQ(host.nextEvent(), "Bob: rqu|$");
}

TEST(LinkService, TheNameOutlastsARestart) {
    const DeviceOptions device;
    {
        LinkedApp app(device);
        EXPECT_NE(BluetoothInterface::getBluetoothName(), "");
        BluetoothInterface::setBluetoothName("Ann");
    }
    const LinkedApp restarted(device);
    EXPECT_EQ(BluetoothInterface::getBluetoothName(), "Ann");
}

TEST(LinkOptions, StayOnLoopbackUnlessToldOtherwise) {
    const auto parse = [](std::vector<const char*> words) {
        words.insert(words.begin(), "quarro");
        const auto result = desktop::parseOptions(static_cast<int>(words.size()), words.data());
        const auto* options = std::get_if<desktop::Options>(&result);
        if (!options) return std::string("refused");
        std::string text = std::to_string(options->link.firstPort) + " " + options->link.listen.text();
        for (const auto& peer : options->link.peers) text += " " + peer.text();
        return text;
    };
    EXPECT_EQ(parse({}), "8650 127.0.0.1 127.0.0.1");
    EXPECT_EQ(
        parse({"--link-port", "9000", "--link-listen", "0.0.0.0", "--link-peer", "10.0.0.2", "--link-peer", "::1"}),
        "9000 0.0.0.0 10.0.0.2 ::1");
    EXPECT_EQ(parse({"--link-port", "65530"}), "refused");
    EXPECT_EQ(parse({"--link-peer", "10.0.0"}), "refused");
}

} // namespace
} // namespace test
