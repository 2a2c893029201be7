#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Http.h"
#include "game/app/kit/WhileOpen.h"
#include "game/net/ServerAnswer.h"
#include "game/net/wire/Protocol.h"

namespace quarro {

/// Whether the busy overlay covers the screen until a request is answered. A request that the player did not ask
/// for covers nothing, and its answer leaves the overlay of any other request alone.
enum class Cover { Screen, Nothing };

/// The one road to the game server. It scrambles and posts a command, shows the busy overlay until an answer
/// comes, and offers to retry when none does. Several requests may be under way at once, each answered by its tag.
/// Screens use it through `askServer`.
class CHHttpHandler {
public:
    using AnswerFunction = std::function<void(const std::string& plainText)>;

    static CHHttpHandler& getInstance() { return shared<CHHttpHandler>(); }

    /// The server's base address, from the start-up option "server". It ends with "/".
    static std::string HOST();
    /// The address of every command.
    static std::string HANDLER() { return HOST().append(commandPath); }

    /// `callback`, if any, runs once: with the answer, or with an empty text if the player gives up on a failed
    /// request. A silent request offers no retry, and takes whatever came back as its answer.
    static void requestHttp(std::string address, std::string_view command, AnswerFunction callback, bool silent,
                            Cover cover = Cover::Screen);

    static std::string createRandomString(int length);

private:
    struct Callback {
        bool silent = false;
        Cover cover = Cover::Screen;
        HttpRequest request;
        AnswerFunction callback;
    };

    void send(const HttpRequest& request);
    void onRespondHttp(const HttpResponse& response);
    std::optional<Callback> getCallback(const HttpResponse& response);
    void offerRetry(const HttpRequest& request, int status);

    std::unordered_map<std::string, Callback> pending_; ///< By the tag of the request.
};

using AnswerHandler = std::function<void(const ServerAnswer&)>;

/// Sends a command of `CHHttpCommand` for a handler that refers to no screen.
void askServer(std::string_view command, AnswerHandler handler, bool silent = false, Cover cover = Cover::Screen);

/// Sends a command for a screen. `handler`, a member of the screen or a lambda, takes a `const ServerAnswer&`;
/// it is not called if the screen has closed by then.
template <std::derived_from<Node> Screen, class Handler>
void askServer(Screen* screen, std::string_view command, Handler handler) {
    askServer(command, whileOpen(screen, std::move(handler)));
}

} // namespace quarro
