#pragma once

#include <map>
#include <utility>

#include "backend/CurlHttpClient.h"
#include "game/net/wire/Json.h"

namespace test {

/// Sits between a device and its server, as `DeviceOptions::http`: it notes every request, and can answer in the
/// server's place with what no sound server would say.
class Wiretap final : public engine::HttpClient {
public:
    void post(engine::HttpRequest request, engine::HttpCallback done) override;

    // From now on that command does not reach the server.

    void forgeResponse(const std::string& command, int status, std::string body);
    void forgeAnswer(const std::string& command, std::string_view plainText);
    /// A success with that JSON text as its result.
    void forgeResult(const std::string& command, std::string_view result);
    void stopForging() { forged_.clear(); }

    /// The names of the commands since the last time of asking, with blanks between them.
    std::string takeCommands() { return std::exchange(names_, {}); }
    /// The latest request for a command, which must have been sent.
    const engine::HttpRequest& lastRequest(const std::string& command) const { return requests_.at(command); }
    quarro::Json lastParams(const std::string& command) const;

private:
    std::string names_;
    std::map<std::string, engine::HttpRequest> requests_;
    std::map<std::string, engine::HttpResponse> forged_;
    backend::CurlHttpClient client_;
};

} // namespace test
