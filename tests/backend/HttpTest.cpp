/*
 * Tests the engine's HTTP client against a small server on a thread of its own. The server reads
 * one request per connection and writes back a prepared reply, whole or cut short, and two further
 * requests go where no reply can be had. The outcomes are logged as status, body and tag.
 */
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/io/Descriptor.h"
#include "tests/engine/BareDevice.h"

namespace test {
namespace {

/// Listens on loopback and gives one raw reply to each connection, in order.
class ScriptedServer {
public:
    explicit ScriptedServer(const std::vector<std::string>& replies) {
        // The port stays 0, so the system picks a free one, which getsockname() then reports for
        // the url.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), length), 0);
        // Listening starts before the thread does, so an early client waits in the queue instead
        // of being refused.
        EXPECT_EQ(::listen(socket_.get(), 4), 0);
        ::getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &length);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        thread_ =
            std::jthread([this, replies] { std::ranges::for_each(replies, [this](auto& reply) { serve(reply); }); });
    }

    std::string url;

private:
    void serve(const std::string& reply) const {
        const Descriptor connection(::accept(socket_.get(), nullptr, nullptr));
        std::string request;
        // Reads up to the end of the body, which must therefore be "a=b", or until the client
        // closes.
        for (char byte = 0; !request.ends_with("a=b") && ::read(connection.get(), &byte, 1) == 1;) request += byte;
        EXPECT_THAT(request, testing::StartsWith("POST / "));
        EXPECT_GT(::write(connection.get(), reply.data(), reply.size()), 0);
    }

    Descriptor socket_{::socket(AF_INET, SOCK_STREAM, 0)};
    // Declared after the socket, so it is destroyed first and joins while the socket is still
    // open. The join waits until each reply has found its connection.
    std::jthread thread_;
};

using Http = BareDevice;
using testing::UnorderedElementsAre;

TEST_F(Http, AnswersOnTheEnginesThreadAndNeverTakesAFailureFor200) {
    // The last reply promises 99 bytes and sends 9, which has to count as a failure despite its
    // status of 200.
    const ScriptedServer server({"HTTP/1.0 200 OK\r\n\r\nhello", "HTTP/1.0 503 Busy\r\n\r\nlater",
                                 "HTTP/1.0 200 OK\r\nContent-Length: 99\r\n\r\ncut short"});
    const HttpRequest request{server.url, "a=b", "tag"};
    for (const auto& sent : {request, request, request, {"http://127.0.0.1:1/"}, {"file:///etc/passwd"}}) {
        device.engine().send(sent, [this](const HttpResponse& response) {
            EXPECT_EQ(Engine::active(), &device.engine());
            entries.push_back(std::to_string(response.status) + ' ' + response.body + ' ' + response.tag);
        });
    }
    device.settle();
    // The requests may finish in any order. The first three are alike, so it does not matter which
    // of them gets which reply.
    EXPECT_THAT(takeLog(), UnorderedElementsAre("200 hello tag", "503 later tag", "-1  tag", "-1  ", "-1  "));
}

} // namespace
} // namespace test
