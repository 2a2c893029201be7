// Requests into the game server. Each line of an input is one of:
//
//     {...}    a command, which is scrambled and posted
//     +SECONDS time passes
//     other    a form, posted as it is to both endpoints
//
// The players "a" and "b" are registered, and game 1 is running between them; "a" has white.

#include <cstdlib>

#include "game/Util/ZemUtil.h"
#include "game/net/wire/JsonText.h"
#include "game/net/wire/ZemCrypto.h"
#include "server/Service.h"
#include "tests/support/FakeClock.h"

namespace quarro::server {
namespace {

constexpr std::string_view opening =
    R"({"command":"register","user_id":"vn2","token":"1","params":{"push_id":"a"}}
{"command":"register","user_id":"v32","token":"2","params":{"push_id":"b"}}
{"command":"create_game","user_id":"vn2","token":"3","params":{"piece_type":1,"time_limit":30,"is_no_guide":false,)"
    R"("is_ranked_match":false,"friend_id":""}}
{"command":"join_game","user_id":"v32","token":"4","params":{"seq":1,"created_time":1767268800}})";

void require(bool holds) {
    if (!holds) std::abort();
}

/// Whatever was asked, the game must be able to read the answer. Nothing for a refusal over HTTP.
std::optional<int> resultCode(const Reply& reply) {
    if (reply.status == Status::BadRequest) return std::nullopt;
    const Json answer = Json::parse(ZemCrypto::decrypt(reply.body));
    require(answer["result"].exists() && answer["params"].exists() && answer["result_code"].integer().has_value());
    return answer["result_code"].integer();
}

class Visit {
public:
    Visit() {
        for (const std::string& line : ZemUtil::divideToken(opening, "\n")) require(command(line) == 0);
    }

    void run(const std::string& line) {
        if (line.starts_with('{')) {
            command(line);
        } else if (line.starts_with('+')) {
            clock_.advance(std::chrono::seconds(ZemUtil::leadingInteger(line).value_or(0) % 100'000));
            service_->tick();
        } else {
            resultCode(service_->answer(line));
            service_->poll(line);
        }
        // No request may make the storage fail: that would void the answers of others.
        require(service_->commit().has_value());
    }

private:
    std::optional<int> command(std::string_view text) {
        return resultCode(service_->answer("request=" + ZemCrypto::encrypt(text)));
    }

    test::FakeClock clock_;
    std::unique_ptr<Service> service_ = Service::open(":memory:", clock_);
};

} // namespace
} // namespace quarro::server

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quarro::server::Visit visit;
    for (const std::string& line : quarro::ZemUtil::divideToken({reinterpret_cast<const char*>(data), size}, "\n")) {
        visit.run(line);
    }
    return 0;
}
