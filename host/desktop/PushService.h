#pragma once

#include <condition_variable>
#include <mutex>

#include "backend/CurlHttpClient.h"
#include "engine/Engine.h"
#include "engine/io/Descriptor.h"
#include "engine/platform/MethodTable.h"

namespace desktop {

/// Brings the game server's pushes to the game. It answers `getPushID` with a random id that it keeps in the
/// profile, holds a long poll on the server under that id, and hands each push to `onReceivePush` once and in order.
/// A profile that has never asked for an id costs no thread and no connection.
class PushService {
public:
    /// The engine must outlive the service, and the host must not be called after its end.
    PushService(engine::MethodTable& host, engine::Engine& engine);
    PushService(const PushService&) = delete;
    PushService& operator=(const PushService&) = delete;
    ~PushService();

private:
    std::string pushId();
    void poll();
    void onAnswer(const engine::HttpResponse& answer);
    /// False unless the text is a list of pushes.
    bool deliver(std::string_view lines);
    /// Waits before the next attempt, longer after each failure in a row.
    void backOff();

    engine::Engine& engine_;
    /// A second window on the profile may have another player, so it takes an id of its own and does not keep it.
    const engine::Descriptor claim_;
    const std::filesystem::path idFile_;
    const std::string url_;
    std::string id_;

    // These two belong to the HTTP client's thread.
    std::int64_t received_ = 0;
    std::chrono::milliseconds pause_{};

    std::mutex mutex_;
    std::condition_variable closing_;
    bool isClosing_ = false;
    backend::CurlHttpClient http_;
};

} // namespace desktop
