/*
 * Runs a libevent loop in which requests are carried out as they come, while their replies wait
 * for a commit shared by the whole pass. onRequest puts a reply in unanswered_ or a poll in
 * newPolls_ and activates passEnd_; onPassEnd then commits and sends the replies, or 503 in their
 * place if the commit failed. After a good commit the new polls move to polls_, where they stay
 * until a push comes, their time runs out or connections_ needs the room, and each of these ways
 * ends in release. Refusals such as 404 and 405 rest on nothing stored, so they are sent straight
 * away.
 */
#include "server/HttpServer.h"

#include <csignal>
#include <cstring>

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/listener.h>
#include <netdb.h>
#include <sys/eventfd.h>

#include "engine/core/Log.h"

namespace quarro::server {
namespace {

// LengthCheck depends on this value: its 32 KB bound covers these 8 KB and up to 16 KB of line
// ends that evhttp does not count.
constexpr std::size_t largestHead = 8 << 10;
constexpr std::size_t largestBody = 16 << 10;
/// Accepting goes on while anybody waits, so a crowd of new connections must leave a turn to those that have sent
/// their requests.
constexpr int acceptsPerPass = 64;

void send(evhttp_request* request, const Reply& reply) {
    evhttp_add_header(evhttp_request_get_output_headers(request), "Content-Type", "text/plain");
    evbuffer_add(evhttp_request_get_output_buffer(request), reply.body.data(), reply.body.size());
    // From here on the request is evhttp's again and must not be touched. Without a reason given,
    // evhttp fills in the usual phrase for the status.
    evhttp_send_reply(request, static_cast<int>(reply.status), nullptr, nullptr);
}

// Drains the input, so a second call for the same request would return an empty string. The body
// limit set in the constructor keeps the copy to 16 KB.
std::string bodyOf(evhttp_request* request) {
    evbuffer* input = evhttp_request_get_input_buffer(request);
    std::string body(evbuffer_get_length(input), '\0');
    evbuffer_remove(input, body.data(), body.size());
    return body;
}

thread_local HttpServer* serving = nullptr;

/// A write to a peer that has left must fail, not end the program.
void blockBrokenPipes() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    // The mask belongs to the calling thread, which is also the one that writes to the sockets;
    // the write then fails with EPIPE.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

} // namespace

// The handler is a template argument rather than a capture, because libevent takes a plain
// function pointer. Without a descriptor the event fires only by a timeout or by event_active.
template <auto Handler> HttpServer::Event HttpServer::makeEvent(int descriptor, short kinds) {
    const auto call = [](int, short, void* server) { (static_cast<HttpServer*>(server)->*Handler)(); };
    return Event(event_new(loop_.get(), descriptor, kinds, call, this));
}

std::unique_ptr<HttpServer> HttpServer::listen(Service& service, const HttpOptions& options) {
    auto server = std::make_unique<HttpServer>(service, options);
    return server->bind() ? std::move(server) : nullptr;
}

// The members are built in the order of the header, so loop_ exists before the events and http_
// that need it, and is freed after them.
HttpServer::HttpServer(Service& service, HttpOptions options)
    : service_(service), options_(std::move(options)), stopSignal_(::eventfd(0, EFD_CLOEXEC)), loop_(event_base_new()),
      connections_(*loop_, service_.clock(), options_.requestLimit, options_.connectionLimit),
      http_(evhttp_new(loop_.get())), passEnd_(makeEvent<&HttpServer::onPassEnd>()),
      tick_(makeEvent<&HttpServer::onTick>(-1, EV_PERSIST)),
      stop_(makeEvent<&HttpServer::onStop>(stopSignal_.get(), EV_READ)) {
    const timeval stallLimit = toTimeval(options_.stallLimit);
    evhttp_set_timeout_tv(http_.get(), &stallLimit);
    evhttp_set_max_headers_size(http_.get(), largestHead);
    evhttp_set_max_body_size(http_.get(), largestBody);
    // GET is let through so that onRequest can answer it itself, with 404 for an unknown page or
    // 405 and an Allow header for a known one.
    evhttp_set_allowed_methods(http_.get(), EVHTTP_REQ_POST | EVHTTP_REQ_GET);
    evhttp_set_bevcb(
        http_.get(), [](event_base*, void* self) { return static_cast<HttpServer*>(self)->onConnection(); }, this);
    evhttp_set_gencb(
        http_.get(), [](evhttp_request* request, void* self) { static_cast<HttpServer*>(self)->onRequest(request); },
        this);
}

HttpServer::~HttpServer() {
    // A request belongs to us until it is answered, even if the answer never leaves.
    while (!polls_.empty()) release(*polls_.begin()->second, Reply::unavailable());
}

bool HttpServer::bind() {
    const auto fail = [this](const char* reason) {
        engine::log("quarro-server: cannot listen on " + url() + ": " + reason);
        return false;
    };
    const addrinfo wanted{.ai_flags = AI_PASSIVE, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(options_.host.c_str(), std::to_string(port()).c_str(), &wanted, &found)) {
        return fail(gai_strerror(error));
    }
    const engine::Handle<addrinfo, freeaddrinfo> address(found);
    // The callback is null because evhttp_bind_listener sets its own. That call also hands the
    // listener to evhttp, which frees it, hence the raw pointer in listener_.
    listener_ = evconnlistener_new_bind(loop_.get(), nullptr, nullptr,
                                        LEV_OPT_REUSEABLE | LEV_OPT_CLOSE_ON_EXEC | LEV_OPT_CLOSE_ON_FREE, SOMAXCONN,
                                        address->ai_addr, static_cast<int>(address->ai_addrlen));
    if (!listener_) return fail(std::strerror(errno));
    evhttp_bind_listener(http_.get(), listener_);
    // Out of descriptors, accepting would fail in a tight loop, unless a connection makes way. The listener's
    // argument belongs to evhttp, so the server is the one that runs on this thread.
    evconnlistener_set_error_cb(listener_, [](evconnlistener*, void*) { serving->onOutOfDescriptors(); });

    // The port lies at the same place in both kinds of address.
    sockaddr_in6 bound{};
    socklen_t size = sizeof bound;
    ::getsockname(evconnlistener_get_fd(listener_), reinterpret_cast<sockaddr*>(&bound), &size);
    // If port 0 was asked for, the system has picked one by now, and from here on port() and url()
    // give the real number.
    options_.port = ntohs(bound.sin6_port);
    return true;
}

std::string HttpServer::url() const {
    const bool isIpv6 = options_.host.find(':') != std::string::npos;
    return "http://" + (isIpv6 ? "[" + options_.host + "]" : options_.host) + ":" + std::to_string(port()) + "/";
}

void HttpServer::run(const std::stop_token& stop) {
    blockBrokenPipes();
    const timeval second = toTimeval(std::chrono::seconds(1));
    event_add(tick_.get(), &second);
    event_add(stop_.get(), nullptr);
    // The callback runs on the thread that requests the stop, so it only writes to the eventfd and
    // leaves the loop alone. If the stop was requested earlier, it runs right here, and the loop
    // finds stop_ ready as soon as it starts.
    const std::stop_callback wake(stop, [this] { ::eventfd_write(stopSignal_.get(), 1); });
    serving = this;
    event_base_dispatch(loop_.get());
    serving = nullptr;
    // Requests may still be queued when the loop ends. They get their commit and their replies
    // here, which leaves only the held polls to the destructor.
    onPassEnd();
}

bufferevent* HttpServer::onConnection() {
    // The 64th connection of a pass turns the listener off, and the activated passEnd_ turns it on
    // again after the events that are already waiting.
    if (++acceptedInPass_ == acceptsPerPass) {
        evconnlistener_disable(listener_);
        event_active(passEnd_.get(), 0, 0);
    }
    return connections_.open();
}

void HttpServer::onOutOfDescriptors() {
    if (connections_.makeRoom()) return;
    // This also keeps onPassEnd from turning the listener on before the tick.
    isResting_ = true;
    evconnlistener_disable(listener_);
}

void HttpServer::onRequest(evhttp_request* request) {
    connections_.take(request);
    const char* path = evhttp_uri_get_path(evhttp_request_get_evhttp_uri(request));
    // The endpoints are named without the leading slash. The path comes without its query, so
    // "?a=1" after it makes no difference.
    const auto isFor = [path](std::string_view endpoint) { return path && path == "/" + std::string(endpoint); };
    if (!isFor(commandPath) && !isFor(pushPath)) return send(request, {Status::NotFound, "There is no such page.\n"});
    if (evhttp_request_get_command(request) != EVHTTP_REQ_POST) {
        evhttp_add_header(evhttp_request_get_output_headers(request), "Allow", "POST");
        return send(request, {Status::WrongMethod, "Only POST is served.\n"});
    }

    if (isFor(commandPath)) {
        // The command is carried out now, but its reply may not leave yet, since a failing commit
        // would undo what it reports.
        unanswered_.push_back({request, service_.answer(bodyOf(request))});
    } else if (std::optional<Digest> device = service_.poll(bodyOf(request))) {
        // The poll lives on the heap because its timer and connections_ will keep its plain
        // address while the pointer that owns it moves into polls_.
        newPolls_.push_back(std::make_unique<Poll>(Poll{this, request, std::move(*device)}));
    } else {
        send(request, {Status::BadRequest, "The form is not a poll for pushes.\n"});
    }
    // It goes to the back of the queue, behind the other connections that are ready now.
    event_active(passEnd_.get(), 0, 0);
}

// Must run after anything that puts work into the service, or that work stays uncommitted. If the
// commit fails, the polls held from earlier passes go on waiting.
void HttpServer::onPassEnd() {
    if (std::exchange(acceptedInPass_, 0) >= acceptsPerPass && !isResting_) evconnlistener_enable(listener_);
    const std::optional<std::vector<Delivery>> deliveries = service_.commit();
    for (const auto& [request, reply] : std::exchange(unanswered_, {})) {
        send(request, deliveries ? reply : Reply::unavailable());
    }
    if (!deliveries) {
        for (const auto& poll : std::exchange(newPolls_, {})) send(poll->request, Reply::unavailable());
        return;
    }
    // New polls are held before the deliveries are handed out, because the commit has already
    // looked up what waits for their devices. In the other order such a poll would miss its pushes
    // and wait on.
    for (auto& poll : std::exchange(newPolls_, {})) hold(std::move(poll));
    for (const auto& [device, pushes] : *deliveries) {
        while (polls_.contains(device)) release(*polls_.find(device)->second, {Status::Ok, pushes});
    }
}

void HttpServer::onTick() {
    isResting_ = false;
    evconnlistener_enable(listener_);
    connections_.tick();
    service_.tick();
    // The service's tick may have ended games and added pushes, which would otherwise stay
    // uncommitted until the next request.
    event_active(passEnd_.get(), 0, 0);
}

void HttpServer::onStop() {
    event_base_loopexit(loop_.get(), nullptr);
}

void HttpServer::hold(std::unique_ptr<Poll> poll) {
    // At its time limit, or earlier when it has to make way, a poll gets the answer that nothing came for it.
    const auto answerEmpty = [](int, short, void* held) {
        const Poll& self = *static_cast<Poll*>(held);
        // This destroys the poll together with its timer, whose callback may be the one running,
        // so nothing may use self afterwards.
        self.server->release(self, {Status::Ok, ""});
    };
    poll->expiry.reset(evtimer_new(loop_.get(), answerEmpty, poll.get()));
    const timeval limit = toTimeval(options_.pollLimit);
    event_add(poll->expiry.get(), &limit);
    connections_.hold(poll->request, [answerEmpty, held = poll.get()] { answerEmpty(-1, 0, held); });
    // The key is a copy, since release looks the poll up by the device that it still holds.
    Digest device = poll->device;
    polls_.emplace(std::move(device), std::move(poll));
}

// The poll must be in polls_. The order matters: connections_ lets go of the request before send
// gives it back to evhttp, and the entry goes last, because erasing it destroys the poll that the
// reference names.
void HttpServer::release(const Poll& poll, const Reply& reply) {
    connections_.release(poll.request);
    send(poll.request, reply);
    // Several polls may wait for one device, so the right one is found by its address.
    auto entry = polls_.equal_range(poll.device).first;
    while (entry->second.get() != &poll) ++entry;
    polls_.erase(entry);
}

} // namespace quarro::server
