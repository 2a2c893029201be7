/*
 * Sends queued requests through curl on a single worker thread. `post` puts a job in `jobs_` under
 * the mutex and wakes the worker, which moves it into a map of its own, lets curl advance the
 * transfers, and calls back for those that ended. Only the queue passes between threads, and the
 * callbacks run on the worker with the mutex free, so one of them may call `post` again.
 */
#include "backend/CurlHttpClient.h"

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Handle.h"

namespace backend {
namespace {

constexpr long connectSeconds = 10;
constexpr std::size_t largestBody = 8 << 20;

using Transfer = engine::Handle<CURL, curl_easy_cleanup>;

// Any result other than `count` makes curl end the transfer with an error. A body of exactly
// 8388608 bytes still passes; one byte more fails the request.
std::size_t append(const char* bytes, std::size_t /*one*/, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > largestBody) return 0;
    body.append(bytes, count);
    return count;
}

/// The hosts that are never reached through a proxy: the user's own list, and this machine.
std::string directHosts() {
    const char* listed = std::getenv("no_proxy");
    if (!listed) listed = std::getenv("NO_PROXY");
    const std::string hosts = listed ? listed : "";
    // Curl takes "*" for every host only when it is the whole list, so nothing may be added to it.
    return hosts == "*" ? hosts : hosts + ",localhost,127.0.0.1,::1";
}

/// A request under way, with what it has received so far.
struct Running {
    Transfer transfer;
    std::string body;
    engine::HttpRequest request;
    engine::HttpCallback done;
};

/// The options of a transfer, which refer to the job: it must stay where it is until the transfer ends.
void configure(Running& job, std::chrono::seconds timeout) {
    // Curl copies the strings for the address, protocols and proxy exceptions, so the temporary
    // from `directHosts` may go at once. It keeps bare pointers to the request's body and to
    // `job.body`. The call is variadic, so numbers have to arrive as `long`.
    const auto set = [&job](CURLoption option, auto value) { curl_easy_setopt(job.transfer.get(), option, value); };
    set(CURLOPT_URL, job.request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOPROXY, directHosts().c_str());
    set(CURLOPT_POSTFIELDS, job.request.body.data());
    set(CURLOPT_POSTFIELDSIZE, static_cast<long>(job.request.body.size()));
    set(CURLOPT_WRITEFUNCTION, append);
    set(CURLOPT_WRITEDATA, &job.body);
    set(CURLOPT_CONNECTTIMEOUT, connectSeconds);
    set(CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);
}

engine::HttpResponse responseTo(Running& job, CURLcode result) {
    engine::HttpResponse response{.tag = job.request.tag};
    // A status such as 404 also counts as CURLE_OK and keeps its body. After a failed transfer
    // only the tag is filled in.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(job.transfer.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(job.body);
    }
    return response;
}

} // namespace

/// The multi handle keeps connections open from one request to the next.
struct CurlHttpClient::Connections {
    Connections() { [[maybe_unused]] static const CURLcode oncePerProcess = curl_global_init(CURL_GLOBAL_DEFAULT); }

    engine::Handle<CURLM, curl_multi_cleanup> multi{curl_multi_init()};
};

CurlHttpClient::CurlHttpClient(std::chrono::seconds timeout) : timeout_(timeout) {}

// `worker_` is declared last and so destroyed first: it is told to stop and joined while the queue
// and the connections still exist.
CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::post(engine::HttpRequest request, engine::HttpCallback done) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(request), std::move(done)});
    if (!worker_.joinable()) {
        connections_ = std::make_unique<Connections>();
        worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
    }
    // An idle worker waits on the condition and a busy one sleeps in `curl_multi_poll`, so both
    // need a wake-up.
    jobAdded_.notify_one();
    curl_multi_wakeup(connections_->multi.get());
}

void CurlHttpClient::work(const std::stop_token& stop) {
    CURLM* const multi = connections_->multi.get();
    const std::stop_callback interrupt(stop, [multi] { curl_multi_wakeup(multi); });
    // Map nodes stay in place while others come and go, which `configure` relies on.
    std::map<CURL*, Running> running;
    std::vector<std::pair<engine::HttpCallback, engine::HttpResponse>> finished;

    while (!stop.stop_requested()) {
        std::deque<Job> started;
        {
            std::unique_lock lock(mutex_);
            if (running.empty() && !jobAdded_.wait(lock, stop, [this] { return !jobs_.empty(); })) break;
            started = std::exchange(jobs_, {});
        }
        for (Job& job : started) {
            Transfer transfer(curl_easy_init());
            CURL* const key = transfer.get();
            if (!key) {
                finished.emplace_back(std::move(job.done), engine::HttpResponse{.tag = job.request.tag});
                continue;
            }
            Running& added = running[key];
            // The job settles in the map before `configure` takes its addresses; moving a short
            // string afterwards would leave curl with a stale pointer.
            added = {std::move(transfer), {}, std::move(job.request), std::move(job.done)};
            configure(added, timeout_);
            if (curl_multi_add_handle(multi, key) != CURLM_OK) {
                finished.emplace_back(std::move(added.done), engine::HttpResponse{.tag = added.request.tag});
                running.erase(key);
            }
        }

        int unfinished = 0;
        curl_multi_perform(multi, &unfinished);
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            const auto job = running.find(message->easy_handle);
            if (message->msg != CURLMSG_DONE || job == running.end()) continue;
            // The message is no longer valid once its handle is removed, so its result is read
            // first.
            finished.emplace_back(std::move(job->second.done), responseTo(job->second, message->data.result));
            curl_multi_remove_handle(multi, job->first);
            running.erase(job);
        }
        for (auto& [done, response] : std::exchange(finished, {})) {
            if (stop.stop_requested()) break;
            done(std::move(response));
        }

        if (!running.empty()) curl_multi_poll(multi, nullptr, 0, static_cast<int>(timeout_.count() * 1000), nullptr);
    }

    // The handles leave the multi handle before the map cleans them up.
    for (const auto& [transfer, job] : running) curl_multi_remove_handle(multi, transfer);
}

} // namespace backend
