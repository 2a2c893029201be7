#include "backend/CurlHttpClient.h"

#include <cstdlib>

#include <curl/curl.h>

#include "engine/core/Handle.h"

namespace backend {
namespace {

constexpr long connectSeconds = 10;
constexpr std::size_t largestBody = 8 << 20;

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
    return hosts == "*" ? hosts : hosts + ",localhost,127.0.0.1,::1";
}

/// `connections` keeps them open from one request to the next.
engine::HttpResponse perform(CURLM* connections, const engine::HttpRequest& request, std::chrono::seconds timeout,
                             const std::stop_token& stop) {
    std::string body;
    const engine::Handle<CURL, curl_easy_cleanup> transfer(curl_easy_init());
    const auto set = [&transfer](CURLoption option, auto value) { curl_easy_setopt(transfer.get(), option, value); };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOPROXY, directHosts().c_str());
    set(CURLOPT_POSTFIELDS, request.body.data());
    set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    set(CURLOPT_WRITEFUNCTION, append);
    set(CURLOPT_WRITEDATA, &body);
    set(CURLOPT_CONNECTTIMEOUT, connectSeconds);
    set(CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);

    curl_multi_add_handle(connections, transfer.get());
    for (int running = 0; curl_multi_perform(connections, &running) == CURLM_OK && running > 0;) {
        if (stop.stop_requested()) break;
        curl_multi_poll(connections, nullptr, 0, static_cast<int>(timeout.count() * 1000), nullptr);
    }

    engine::HttpResponse response{.tag = request.tag};
    int queued = 0;
    if (const CURLMsg* end = curl_multi_info_read(connections, &queued); end && end->data.result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(body);
    }
    curl_multi_remove_handle(connections, transfer.get());
    return response;
}

} // namespace

void CurlHttpClient::post(engine::HttpRequest request, engine::HttpCallback done) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(request), std::move(done)});
    if (!worker_.joinable()) worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
    jobAdded_.notify_one();
}

void CurlHttpClient::work(const std::stop_token& stop) {
    [[maybe_unused]] static const CURLcode oncePerProcess = curl_global_init(CURL_GLOBAL_DEFAULT);
    const engine::Handle<CURLM, curl_multi_cleanup> connections(curl_multi_init());
    const std::stop_callback interrupt(stop, [&connections] { curl_multi_wakeup(connections.get()); });

    while (true) {
        std::unique_lock lock(mutex_);
        if (!jobAdded_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();

        engine::HttpResponse response = perform(connections.get(), job.request, timeout_, stop);
        if (stop.stop_requested()) return;
        job.done(std::move(response));
    }
}

} // namespace backend
