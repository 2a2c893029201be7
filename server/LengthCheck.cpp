#include "server/LengthCheck.h"

#include <algorithm>
#include <utility>

#include <event2/util.h>

namespace quarro::server {
namespace {

/// evhttp refuses a head of more than 8 KB by itself, not counting its line ends, which come to at most 16 KB more.
constexpr std::size_t longestHead = 32 << 10;
/// A line that evhttp can neither take for a request's first line nor for a header.
constexpr std::string_view spoilt = "\x7f\r\n";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

} // namespace

void LengthCheck::watch(bufferevent* stream) {
    evbuffer* input = bufferevent_get_input(stream);
    // It may have the address of a closed connection's.
    heads_.erase(input);
    evbuffer_add_cb(input, onInput, this);
}

void LengthCheck::next(evhttp_request* request) {
    evhttp_connection* connection = evhttp_request_get_connection(request);
    if (!connection) return;
    evbuffer* input = bufferevent_get_input(evhttp_connection_get_bufferevent(connection));
    heads_.erase(input);
    // The next request may have come with this one.
    if (evbuffer_get_length(input) > 0) read(input, 0);
}

void LengthCheck::tick() {
    // Twice the limit, so that the connection is surely gone, and no later byte of its request reads as a new head.
    const Clock::time_point past = Clock::now() - 2 * requestLimit_;
    std::erase_if(heads_, [past](const auto& entry) { return entry.second.begun < past; });
}

void LengthCheck::onInput(evbuffer* input, const evbuffer_cb_info* change, void* self) {
    // evhttp reads what has come only after this, from the front, and takes away only whole lines.
    if (change->n_added == 0) return;
    static_cast<LengthCheck*>(self)->read(input, evbuffer_get_length(input) - change->n_added);
}

void LengthCheck::read(evbuffer* input, std::size_t from) {
    const auto [entry, isNew] = heads_.try_emplace(input);
    Head& head = entry->second;
    if (isNew) head.begun = Clock::now();
    if (head.isRead) return;

    evbuffer_ptr start{};
    evbuffer_ptr_set(input, &start, from, EVBUFFER_PTR_SET);
    std::string bytes(std::min(evbuffer_get_length(input) - from, longestHead - head.size), '\0');
    evbuffer_copyout_from(input, &start, bytes.data(), bytes.size());
    head.size += bytes.size();
    for (const char byte : bytes) {
        if (byte != '\n') {
            head.line += byte;
        } else if (!take(head, std::exchange(head.line, {}))) {
            head.isRead = true;
            // Seeing this where it reads on, evhttp answers as to any garbage. Spoiling calls this again.
            evbuffer_prepend(input, spoilt.data(), spoilt.size());
        }
        if (head.isRead) break;
    }
    head.isRead = head.isRead || head.size == longestHead;
    if (head.isRead) head.line = {};
}

bool LengthCheck::take(Head& head, std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (std::exchange(head.isOnFirstLine, false)) return true;
    if (line.empty()) {
        head.isRead = true;
        return true;
    }
    // evhttp names a header by all that comes before the colon.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos ||
        evutil_ascii_strcasecmp(std::string(line.substr(0, colon)).c_str(), "content-length") != 0) {
        return true;
    }
    const std::string_view length = trimmed(line.substr(colon + 1));
    if (!head.length) head.length = length;
    return *head.length == length;
}

} // namespace quarro::server
