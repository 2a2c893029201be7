#include <deque>

#include <gmock/gmock.h>
#include <poll.h>

#include "game/btplay/BluetoothInterface.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "host/desktop/Options.h"
#include "tests/host/link/LinkedApp.h"
#include "tests/support/FatalFailures.h"

namespace desktop {

/// The letter of the kind, in the messages of failed checks.
void PrintTo(LinkFrame::Kind kind, std::ostream* out) {
    *out << static_cast<char>(kind);
}

} // namespace desktop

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

    /// Whether the link has reported anything by now.
    bool hears() {
        settle();
        return !events_.empty();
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

/// A guard against hanging, not a measure of speed.
constexpr timeval patience{.tv_sec = 60};

void send(const Descriptor& socket, const LinkFrame& frame) {
    const std::string bytes = frame.encode();
    ::send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

/// Nothing once the peer has hung up, or has sent nothing for a minute.
std::optional<LinkFrame> receive(const Descriptor& socket) {
    const auto take = [&socket](std::size_t size) {
        std::string bytes(size, '\0');
        std::size_t taken = 0;
        for (ssize_t count = 1; taken < size && count > 0; taken += std::max<ssize_t>(count, 0)) {
            count = recv(socket.get(), bytes.data() + taken, size - taken, 0);
        }
        return taken == size ? std::optional(bytes) : std::nullopt;
    };
    const auto header = take(LinkFrame::headerSize + 1);
    if (!header) return std::nullopt;
    const std::size_t size = std::uint8_t((*header)[0]) << 24 | std::uint8_t((*header)[1]) << 16 |
                             std::uint8_t((*header)[2]) << 8 | std::uint8_t((*header)[3]);
    auto body = size == 0 ? std::nullopt : take(size - 1);
    if (!body) return std::nullopt;
    return LinkFrame{Kind(header->back()), std::move(*body)};
}

std::optional<Kind> kindOf(const std::optional<LinkFrame>& frame) {
    return frame ? std::optional(frame->kind) : std::nullopt;
}

/// Another program at a host's port, which sends what it likes and reads only when told to.
class Stranger {
public:
    explicit Stranger(int hostNumber = 0) {
        const sockaddr_storage address = privateLink().listen.withPort(privateLink().firstPort + hostNumber);
        EXPECT_EQ(connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        setsockopt(socket_.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    }

    void send(std::string_view bytes) { ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// Whether all of it went into the socket.
    bool sends(std::string_view bytes) {
        for (ssize_t count = 0; !bytes.empty(); bytes.remove_prefix(count)) {
            if ((count = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL)) <= 0) return false;
        }
        return true;
    }
    void join() { send(LinkFrame{Kind::Join, desktop::LinkIdentity{"Eve", address}.encode()}.encode()); }
    std::optional<LinkFrame> receive() { return test::receive(socket_); }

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

/// Another program that has taken a host's port, and answers the guests that knock as it is told.
class FakeHost {
public:
    explicit FakeHost(int hostNumber = 0) {
        const sockaddr_storage address = privateLink().listen.withPort(privateLink().firstPort + hostNumber);
        const int on = 1;
        setsockopt(listener_.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        EXPECT_EQ(bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_.get(), 16), 0);
    }

    /// The next guest that knocks; none if it takes a minute.
    Descriptor visitor() {
        pollfd knock{.fd = listener_.get(), .events = POLLIN};
        if (poll(&knock, 1, patience.tv_sec * 1000) != 1) return Descriptor();
        Descriptor socket(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        return socket;
    }

    pollfd knock() const { return {.fd = listener_.get(), .events = POLLIN}; }

private:
    Descriptor listener_{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
};

const desktop::LinkIdentity fakeAnn{"Ann", "0A:0B:0C:0D:0E:0F"};
const LinkFrame offerOfAnn{Kind::Offer, fakeAnn.encode()};

/// Each step waits for the events of the steps before it.
class LinkService : public testing::Test {
    const FatalFailuresEndTheTest stopAtFirstFailure;
};

/// Returns once the host can be reached.
void openHost(Station& host) {
    host.link().openHost();
    Station scout("Scout");
    scout.link().openGuest();
    ASSERT_THAT(scout.nextEvent(), testing::StartsWith("found"));
}

/// Opens `host`, which takes a stranger in as its guest.
std::unique_ptr<Stranger> linkedStranger(Station& host) {
    openHost(host);
    auto stranger = std::make_unique<Stranger>();
    stranger->join();
    [&host] { ASSERT_EQ(host.nextEvent(), std::string("guest ") + Stranger::address); }();
    return stranger;
}

TEST_F(LinkService, AGuestSeesHostsComeAndGo) {
    Station ann("Ann"), bob("Bob"), guest("Guest");
    guest.link().openGuest();
    ann.link().openHost();
    ASSERT_EQ(guest.nextEvent(), "found Ann");
    bob.link().openHost();
    ASSERT_EQ(guest.nextEvent(), "found Bob");

    ann.link().block();
    ASSERT_EQ(guest.nextEvent(), "gone " + ann.address);
    guest.link().connectToServer(ann.address);
    ASSERT_EQ(guest.nextEvent(), "failed " + ann.address);
    ann.link().unblock();
    ASSERT_EQ(guest.nextEvent(), "found Ann");

    bob.link().block();
    ASSERT_EQ(guest.nextEvent(), "gone " + bob.address);
    bob.link().openHost();
    ASSERT_EQ(guest.nextEvent(), "found Bob") << "Hosting anew clears a block";
    bob.link().openClose();
    ASSERT_EQ(guest.nextEvent(), "gone " + bob.address);
}

TEST_F(LinkService, TextsArriveAloneWholeAndInOrderUntilTheLinkCloses) {
    Station host("Ann"), guest("Боб");
    EXPECT_EQ(host.link().getBTState(), BTState::None);
    host.link().openHost();
    guest.join(host);
    EXPECT_EQ(host.link().getBTState(), BTState::Host);
    EXPECT_EQ(guest.link().getBTState(), BTState::Guest);
    EXPECT_EQ(guest.link().getServerAddress(), host.address);

    const std::vector<std::string> texts{"rqu|$", "", "체스", std::string(300'000, 'x'), "cau|$"};
    for (const std::string& text : texts) guest.link().sendToAllBTMessage(text);
    for (const std::string& text : texts) ASSERT_TRUE(host.nextEvent() == "Боб: " + text) << text.size();

    host.link().sendToAllBTMessage("last words");
    host.link().openClose();
    EXPECT_EQ(host.link().getBTState(), BTState::None);
    ASSERT_EQ(guest.nextEvent(), "Ann: last words");
    ASSERT_EQ(guest.nextEvent(), "lost Ann");
    EXPECT_EQ(guest.link().getBTState(), BTState::Guest);
    EXPECT_EQ(guest.link().getServerAddress(), "");
}

TEST_F(LinkService, AHostTakesOneGuestAtATime) {
    Station host("Ann"), late("Late");
    host.link().openHost();
    late.link().openGuest();
    ASSERT_EQ(late.nextEvent(), "found Ann");
    {
        Station first("First");
        first.join(host);
        ASSERT_EQ(late.nextEvent(), "gone " + host.address);
    }
    ASSERT_EQ(host.nextEvent(), "lost First");
    ASSERT_EQ(late.nextEvent(), "found Ann");
}

TEST_F(LinkService, EventsOfAClosedLinkDoNotReachTheNext) {
    Station host("Ann");
    openHost(host);
    Stranger stranger;
    stranger.join();
    stranger.send(std::string(4, '\0'));
    ASSERT_TRUE(stranger.isHungUpOn());

    // The stranger's coming is queued by now, but no frame has run.
    host.link().openGuest();
    host.link().connectToServer("nobody");
    ASSERT_EQ(host.nextEvent(), "failed nobody");
}

TEST_F(LinkService, ABadFrameClosesThatConnectionAndNothingElse) {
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
             // A name box takes no control characters, and a list would show a line break as an empty row.
             joinAs("Eve\nEve", Stranger::address),
             joinAs(std::string("Eve\x1b[2J", 7), Stranger::address),
             joinAs("Eve", host.address),
         }) {
        Stranger stranger;
        stranger.send(bytes);
        EXPECT_TRUE(stranger.isHungUpOn()) << testing::PrintToString(bytes);
    }

    guest.link().connectToServer(host.address);
    ASSERT_EQ(guest.nextEvent(), "joined Ann");
    ASSERT_EQ(host.nextEvent(), "guest " + guest.address);
}

TEST_F(LinkService, AFrozenPeerHoldsNobodyUpAndIsGivenUp) {
    LinkOptions impatient = privateLink();
    impatient.silenceLimit = 1s;
    Station host("Ann", impatient);
    const auto frozen = linkedStranger(host);

    // Far more than the sockets hold.
    for (int i = 0; i < 32; ++i) host.link().sendToAllBTMessage(std::string(500'000, 'x'));
    ASSERT_EQ(host.nextEvent(), "lost Eve");
}

// A text of the largest size can hold 200,000 requests, which take a game most of a second to refuse and yield as
// many answers. Without a limit, a peer that sent such texts without end and read nothing took gigabytes of memory and
// kept its peer's game busy for minutes.
TEST_F(LinkService, APeerThatSendsFarFasterThanTheGamePlaysIsGivenUp) {
    Station host("Ann");
    const auto stranger = linkedStranger(host);

    // The host's game takes nothing meanwhile, as a busy one.
    const std::string text(LinkFrame::maxSize - 1, 'x');
    const std::string frame = LinkFrame{Kind::Text, text}.encode();
    for (int sent = 0; sent < 64 && stranger->sends(frame); ++sent) continue;
    int texts = 0;
    std::string event = host.nextEvent();
    for (; event == "Eve: " + text; event = host.nextEvent()) ++texts;
    EXPECT_EQ(event, "lost Eve");
    EXPECT_LE(texts, 4);
}

TEST_F(LinkService, APeerThatReadsTooLittleOfWhatItIsSentIsGivenUp) {
    // So that only what waits for the peer can end the link.
    LinkOptions patient = privateLink();
    patient.silenceLimit = 1h;
    Station host("Ann", patient);
    const auto deaf = linkedStranger(host);

    // Far more than the sockets hold.
    for (int i = 0; i < 32; ++i) host.link().sendToAllBTMessage(std::string(LinkFrame::maxSize - 1, 'x'));
    ASSERT_EQ(host.nextEvent(), "lost Eve");
}

TEST_F(LinkService, HeartbeatsKeepAQuietLinkAlive) {
    LinkOptions impatient = privateLink();
    impatient.silenceLimit = 2s;
    Station host("Ann", impatient), guest("Bob", impatient), hourglass("Hourglass", impatient);
    host.link().openHost();
    guest.join(host);

    // By the time a silent stranger is given up, the link has been quiet for longer.
    openHost(hourglass);
    ASSERT_TRUE(Stranger(1).isHungUpOn());

    guest.link().sendToAllBTMessage("still here");
    ASSERT_EQ(host.nextEvent(), "Bob: still here");
}

TEST_F(LinkService, AGuestThatHasNotJoinedIsHungUpOnButKeepsItsHostWhileItChooses) {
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
        ASSERT_TRUE(lingering.isHungUpOn());
    }
    guest.link().connectToServer(host.address);
    ASSERT_EQ(guest.nextEvent(), "joined Ann");
    ASSERT_EQ(host.nextEvent(), "guest " + guest.address);
    guest.link().sendToAllBTMessage("rqu|$");
    ASSERT_EQ(host.nextEvent(), "Bob: rqu|$");
}

TEST_F(LinkService, AHostMakesWayFirstForConnectionsThatHaveSentNoWholeFrame) {
    Station host("Ann");
    openHost(host);
    Stranger speaker;
    ASSERT_EQ(kindOf(speaker.receive()), Kind::Offer);
    speaker.send(LinkFrame{Kind::Heartbeat}.encode());
    Stranger mumbler;
    mumbler.send(LinkFrame{Kind::Join, "quarro-link/1 "}.encode().substr(0, 10));
    std::deque<Stranger> crowd(1);
    // The host read the sign of life before it wrote this offer.
    ASSERT_EQ(kindOf(crowd.front().receive()), Kind::Offer);

    for (int i = 0; i < 70; ++i) crowd.emplace_back();
    ASSERT_TRUE(mumbler.isHungUpOn()) << "A frame begun and never finished says nothing";
    ASSERT_TRUE(crowd.front().isHungUpOn());
    speaker.join();
    ASSERT_EQ(host.nextEvent(), std::string("guest ") + Stranger::address);
}

TEST_F(LinkService, AGuestThatAHostHungUpOnWhileItBrowsedKnocksAgainAtItsNextSearchAndKeepsItsHost) {
    FakeHost full(0), refusing(1);
    Station guest("Bob");
    guest.link().openGuest();
    // At each search the guest knocks once at each door, and a host that refuses hangs up before it shows itself.
    int visits = 0;
    for (int searches = 0; searches < 3;) {
        std::array knocks{full.knock(), refusing.knock()};
        ASSERT_GT(poll(knocks.data(), knocks.size(), patience.tv_sec * 1000), 0);
        if (knocks[0].revents != 0) {
            // Made way for another as soon as it came.
            send(full.visitor(), offerOfAnn);
            ++visits;
        }
        if (knocks[1].revents != 0 && refusing.visitor()) ++searches;
        ASSERT_LE(visits, searches + 2) << "It knocked again before its next search";
    }
    ASSERT_EQ(guest.nextEvent(), "found Ann");

    guest.link().connectToServer(fakeAnn.address);
    const Descriptor visit = full.visitor();
    send(visit, offerOfAnn);
    ASSERT_EQ(kindOf(receive(visit)), Kind::Join);
    send(visit, {Kind::Welcome});
    ASSERT_EQ(guest.nextEvent(), "joined Ann");
}

TEST_F(LinkService, AGuestThatPickedAHostKnocksAgainUntilItIsLetIn) {
    FakeHost host;
    Station guest("Bob");
    guest.link().openGuest();
    Descriptor visit = host.visitor();
    send(visit, offerOfAnn);
    ASSERT_EQ(guest.nextEvent(), "found Ann");

    guest.link().connectToServer(fakeAnn.address);
    // The host hangs up after each wish to join, as one that has made way for others before it came to it.
    for (int knock = 1; knock <= 4; ++knock) {
        ASSERT_EQ(kindOf(receive(visit)), Kind::Join);
        visit = Descriptor();
        visit = host.visitor();
        ASSERT_TRUE(visit) << "It gave up after " << knock << " knocks";
        send(visit, offerOfAnn);
    }
    ASSERT_EQ(kindOf(receive(visit)), Kind::Join);
    send(visit, {Kind::Welcome});
    ASSERT_EQ(guest.nextEvent(), "joined Ann");
}

TEST_F(LinkService, AGuestThatPickedAHostGivesUpKnockingAgainAfterAWhile) {
    LinkOptions brief = privateLink();
    brief.joinPatience = 300ms;
    FakeHost host;
    Station guest("Bob", brief);
    guest.link().openGuest();
    Descriptor visit = host.visitor();
    send(visit, offerOfAnn);
    ASSERT_EQ(guest.nextEvent(), "found Ann");

    guest.link().connectToServer(fakeAnn.address);
    // The host hangs up after each wish to join, for as long as the guest asks.
    const auto guard = std::chrono::steady_clock::now() + 30s;
    for (int knocks = 1;; ++knocks) {
        ASSERT_EQ(kindOf(receive(visit)), Kind::Join);
        visit = Descriptor();
        pollfd knock = host.knock();
        while (poll(&knock, 1, 10) == 0 && !guest.hears()) {
            ASSERT_LT(std::chrono::steady_clock::now(), guard) << "It neither knocked nor gave up";
        }
        // A knock that came after the guest had given up is its next search's.
        if (guest.hears()) break;
        ASSERT_LT(std::chrono::steady_clock::now(), guard) << "It kept knocking, " << knocks << " times";
        visit = host.visitor();
        send(visit, offerOfAnn);
    }
    ASSERT_EQ(guest.nextEvent(), "failed " + fakeAnn.address);
}

TEST_F(LinkService, AGuestThatKnocksAgainAsksToJoinOnlyOnceItsHostHasShownItself) {
    FakeHost port;
    Station guest("Bob");
    guest.link().openGuest();
    Descriptor visit = port.visitor();
    send(visit, offerOfAnn);
    ASSERT_EQ(guest.nextEvent(), "found Ann");
    guest.link().connectToServer(fakeAnn.address);
    ASSERT_EQ(kindOf(receive(visit)), Kind::Join);

    // Another host has taken the port before the guest knocks again.
    visit = Descriptor();
    visit = port.visitor();
    send(visit, {Kind::Offer, desktop::LinkIdentity{"Mallory", "0F:0E:0D:0C:0B:0A"}.encode()});
    std::optional<LinkFrame> frame;
    while ((frame = receive(visit)) && frame->kind == Kind::Heartbeat) continue;
    EXPECT_EQ(kindOf(frame), std::nullopt) << "It asked another host";
    ASSERT_EQ(guest.nextEvent(), "failed " + fakeAnn.address);
}

TEST_F(LinkService, TheNameOutlastsARestart) {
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
