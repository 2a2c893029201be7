/*
 * Keeps a long poll going and passes each push on to the game. The polls form a chain: poll posts
 * a request, onAnswer handles the reply, pauses if needed and calls poll again. The chain starts
 * in the constructor if the profile holds a usable id, otherwise at the first request for one.
 * Each poll carries the number of the last push delivered as a receipt.
 */
#include "host/desktop/PushService.h"

#include <algorithm>
#include <random>

#include <fcntl.h>
#include <sys/file.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "game/Util/ZemUtil.h"
#include "game/net/CHHttpHandler.h"
#include "game/net/wire/Protocol.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using quarro::ZemUtil;

/// The server answers an idle poll after 45 seconds.
constexpr auto pollTimeout = 60s;
constexpr auto shortestPause = 50ms;
constexpr auto longestPause = 5000ms;

constexpr std::string_view idDigits = "0123456789abcdef";
constexpr std::size_t idLength = 32;

std::string randomId() {
    std::random_device source;
    std::string id(idLength, '0');
    // There are 16 digits, which divide the generator's range evenly, so each is equally likely.
    for (char& digit : id) digit = idDigits[source() % idDigits.size()];
    return id;
}

bool isId(std::string_view text) {
    return text.size() == idLength && text.find_first_not_of(idDigits) == std::string_view::npos;
}

/// False when another window has it.
engine::Descriptor claim(const std::filesystem::path& profile) {
    // The lock lasts as long as this descriptor is open, and the system drops it when the process
    // ends. O_CLOEXEC keeps programs started from here from inheriting and prolonging it.
    engine::Descriptor folder(::open(profile.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Only a lock held elsewhere counts as taken. If locking fails for another reason, the
    // descriptor is returned as usual.
    const bool taken = ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    return taken ? engine::Descriptor() : std::move(folder);
}

std::string pollAddress(engine::Engine& engine) {
    const engine::Engine::Scope scope(&engine);
    return quarro::CHHttpHandler::HOST() + std::string(quarro::pushPath);
}

} // namespace

PushService::PushService(engine::MethodTable& host, engine::Engine& engine)
    : engine_(engine), claim_(claim(engine.platform().profile)), idFile_(engine.platform().profile / "push-id"),
      url_(pollAddress(engine)), http_(pollTimeout) {
    host.define("getPushID", "()Ljava/lang/String;", [this](const engine::HostArguments&) { return pushId(); });

    if (const auto stored = engine::files::read(idFile_); claim_ && stored && isId(*stored)) {
        id_ = *stored;
        poll();
    }
}

PushService::~PushService() {
    // The flag changes under the mutex, so backOff cannot miss it between its test and its wait.
    // http_ is the last member and so is destroyed first, while everything its callbacks use still
    // exists.
    const std::lock_guard lock(mutex_);
    isClosing_ = true;
    closing_.notify_all();
}

std::string PushService::pushId() {
    if (id_.empty()) {
        id_ = randomId();
        // If writing fails, the id still serves for this run.
        if (claim_ && !engine::files::replace(idFile_, id_)) engine::log("quarro: cannot write " + idFile_.string());
        poll();
    }
    return id_;
}

void PushService::poll() {
    http_.post({.url = url_, .body = "push_id=" + id_ + "&received=" + std::to_string(received_)},
               [this](const engine::HttpResponse& answer) { onAnswer(answer); });
}

void PushService::onAnswer(const engine::HttpResponse& answer) {
    const bool understood = answer.status == engine::HttpResponse::ok && deliver(answer.body);
    if (understood) pause_ = {};
    // An empty reply pauses too, but one that was understood has just reset the pause, so the wait
    // is the shortest.
    if (!understood || answer.body.empty()) backOff();
    poll();
}

bool PushService::deliver(std::string_view lines) {
    received_ = 0; // The server has taken the last receipt.
    for (const std::string& line : ZemUtil::divideToken(lines, "\n")) {
        const std::size_t blank = line.find(' ');
        const auto number = ZemUtil::parseInteger<std::int64_t>(line.substr(0, blank));
        if (!number || blank == std::string::npos) return false;
        // Counted line by line: if "17 hello" is followed by a malformed line, 17 has been
        // delivered and the next poll acknowledges it. Only the first blank divides, so the text
        // may contain more.
        received_ = *number;
        engine_.callNative("onReceivePush", {line.substr(blank + 1)});
    }
    return true;
}

void PushService::backOff() {
    // From zero the pauses run 50, 100, 200 and so on to 3200, then stay at 5000 ms.
    pause_ = std::clamp(pause_ * 2, shortestPause, longestPause);
    std::unique_lock lock(mutex_);
    closing_.wait_for(lock, pause_, [this] { return isClosing_; });
}

} // namespace desktop
