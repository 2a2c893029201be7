#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/net/wire/Json.h"
#include "game/net/wire/Protocol.h"

namespace quarro {

/// An answer of the game server. Any text makes one; a text that is no answer makes a failure without a code.
class ServerAnswer {
public:
    explicit ServerAnswer(std::string_view text) : envelope_(Json::parse(text)) {}

    bool succeeded() const { return code() == ResultCode::Success && result().exists(); }
    /// It may be a number that `ResultCode` has no name for.
    std::optional<ResultCode> code() const;
    Json result() const { return envelope_["result"]; }
    /// The parameters of the request, sent back.
    Json params() const { return envelope_["params"]; }
    /// The server's clock when it answered, in Unix seconds.
    std::optional<int> currentTime() const { return envelope_["current_time"].integer(); }

    /// Whether it succeeded. If not, shows its code in the popup whose only button ends the application.
    [[nodiscard]] bool acceptOrShowExit() const;
    /// That popup, whatever the answer is.
    void showExitPopup() const;
    /// That popup for an answer that has no code, or that succeeded and makes no sense.
    static void showUnreadablePopup();

private:
    Json envelope_;
};

} // namespace quarro
