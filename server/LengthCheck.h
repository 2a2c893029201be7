#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/http.h>

namespace quarro::server {

/// Reads the head of each request as its bytes come in, before evhttp does, for two Content-Length headers that
/// disagree. evhttp would believe the first one, and wait for a body that is not coming. Such a head is spoilt at its
/// front, so that evhttp refuses it at once with status 400 and closes the connection.
class LengthCheck {
public:
    /// `requestLimit` is the time within which a request must be whole, or its connection is closed.
    explicit LengthCheck(std::chrono::milliseconds requestLimit) : requestLimit_(requestLimit) {}
    LengthCheck(const LengthCheck&) = delete;
    LengthCheck& operator=(const LengthCheck&) = delete;

    /// A new connection, whose first byte begins a request.
    void watch(bufferevent* stream);
    /// The request is whole, so the bytes after it begin the next one.
    void next(evhttp_request* request);
    /// Forgets the heads of connections that have been closed by now, for taking too long.
    void tick();

private:
    using Clock = std::chrono::steady_clock;

    /// What is known of the head that a connection is sending, or has sent.
    struct Head {
        Clock::time_point begun;
        /// Its end has come, or it needs no more reading.
        bool isRead = false;
        /// The bytes read of it.
        std::size_t size = 0;
        bool isOnFirstLine = true;
        std::string line;
        std::optional<std::string> length;
    };

    static void onInput(evbuffer* input, const evbuffer_cb_info* change, void* self);
    /// Reads on from that place of the connection's input.
    void read(evbuffer* input, std::size_t from);
    /// False if the line gives another length than the one before.
    static bool take(Head& head, std::string_view line);

    std::chrono::milliseconds requestLimit_;
    /// By the input of their connection. A connection that waits for a request has none.
    std::unordered_map<const evbuffer*, Head> heads_;
};

} // namespace quarro::server
