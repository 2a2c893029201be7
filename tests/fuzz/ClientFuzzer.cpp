// Answers of the game server and push messages, into the Internet main screen, its panels and a running match.
// Ann is signed in, and plays game 1 against Bob with white. The server runs in this process, on the device's
// clock. Each line of an input is one of:
//
//     =COMMAND TEXT    the next answer to that command is TEXT, scrambled as the server does
//     ~COMMAND STATUS  the next answer to that command has that HTTP status and no body; -1 is no connection
//     {...}            a command that reaches the server from elsewhere; $ann and $bob stand for the players' ids
//     push TEXT        the host hands over a push message
//     open GAME        the game is opened, as a tap on its card does
//     +MILLISECONDS    time passes
//     ?TEXT            the player taps the label that reads TEXT, if one is shown
//     @X,Y             the player taps there
//     #e2e4            the player taps those squares, while a game is shown
//     back             the player presses the back button

#include <deque>

#include "game/Util/ZemUtil.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/wire/Protocol.h"
#include "game/net/wire/ZemCrypto.h"
#include "server/Service.h"
#include "tests/fuzz/Fuzzing.h"
#include "tests/support/Lobby.h"
#include "tests/support/Play.h"
#include "tests/support/ScriptedPlayer.h"

namespace test::fuzz {
namespace {

using namespace quarro;

const std::string annId = ZemCrypto::encrypt("ann@example.org");
const std::string bobId = ZemCrypto::encrypt("bob@example.org");

/// The name of the command in a posted form, or empty.
std::string commandIn(std::string_view form) {
    const std::string_view field = form.substr(0, form.find('&'));
    const std::size_t start = field.find('=');
    if (start == std::string_view::npos) return {};
    const std::string text = ZemCrypto::decrypt(ZemCrypto::replace(field.substr(start + 1), "%2B", "+"));
    return Json::parse(text)["command"].string().value_or("");
}

/// The game server without sockets. It answers at once, unless the input has put another answer in its place.
class Server final : public engine::HttpClient {
public:
    explicit Server(const engine::Clock& clock) : service_(server::Service::open(":memory:", clock)) {
        require(service_ != nullptr);
    }

    void post(engine::HttpRequest request, engine::HttpCallback done) override {
        if (!request.url.ends_with(commandPath)) return done({.tag = request.tag});
        const std::string command = commandIn(request.body);
        const auto forged = forged_.find(command);
        if (forged != forged_.end() && !forged->second.empty()) {
            engine::HttpResponse response = std::move(forged->second.front());
            forged->second.pop_front();
            response.tag = request.tag;
            return done(std::move(response));
        }
        const server::Reply reply = service_->answer(request.body);
        // Nothing that a player sends may make the storage fail.
        require(service_->commit().has_value());
        done({.status = static_cast<int>(reply.status), .body = reply.body, .tag = request.tag});
    }

    void forge(std::string_view command, engine::HttpResponse response) {
        forged_[std::string(command)].push_back(std::move(response));
    }

    /// A command from a player's other device or from the opponent; its answer does not matter.
    void send(std::string_view text) {
        service_->answer(formOf(text));
        require(service_->commit().has_value());
    }
    void send(std::string_view userId, std::string_view command, const Params& params = {}) {
        send(commandText(userId, command, params));
    }
    void tick() {
        service_->tick();
        require(service_->commit().has_value());
    }

private:
    std::unique_ptr<server::Service> service_;
    std::map<std::string, std::deque<engine::HttpResponse>> forged_;
};

class Visit {
public:
    Visit() {
        server_->send(annId, "register", {{"push_id", "ann"}, {"os", 1}});
        server_->send(bobId, "register", {{"push_id", "bob"}, {"os", 1}});
        server_->send(bobId, "update_nick", {{"nick", "밥 Bob"}});
        server_->send(annId, "create_game", GameSetup{}.params());
        server_->send(bobId, "join_game", {{"seq", 1}, {"created_time", FakeClock::start.count()}});
        signIn(app_, "ann@example.org");
    }

    void run(std::string_view line) {
        if (line.starts_with('=')) {
            const auto [command, text] = split(line.substr(1));
            server_->forge(command, {.status = engine::HttpResponse::ok, .body = ZemCrypto::encrypt(text)});
        } else if (line.starts_with('~')) {
            const auto [command, status] = split(line.substr(1));
            server_->forge(command, {.status = ZemUtil::leadingInteger(status).value_or(0)});
        } else if (line.starts_with('{')) {
            server_->send(ZemCrypto::replace(ZemCrypto::replace(line, "$ann", annId), "$bob", bobId));
        } else if (line.starts_with("push ")) {
            app_.callNative("onReceivePush", {std::string(line.substr(5))});
        } else if (line.starts_with("open ")) {
            app_.engine();
            CHInternetCommon::getInstance().showGame(ZemUtil::leadingInteger(line.substr(5)).value_or(0));
            app_.settle();
        } else if (line.starts_with('+')) {
            app_.wait(std::chrono::milliseconds(ZemUtil::leadingInteger(line.substr(1)).value_or(0) % 1'000'000));
            server_->tick();
        } else if (line.starts_with('?')) {
            tapIfShown(app_, line.substr(1));
        } else if (line.starts_with('@')) {
            const auto [x, y] = split(line.substr(1), ",");
            app_.tap({static_cast<float>(ZemUtil::leadingInteger(x).value_or(0) % 2000),
                      static_cast<float>(ZemUtil::leadingInteger(y).value_or(0) % 2000)});
        } else if (line.starts_with('#')) {
            tapSquares(app_, line.substr(1));
        } else if (line == "back") {
            app_.pressBack();
        }
    }

    void finish() {
        app_.wait(1min);
        requireNoFailure();
    }

private:
    static std::pair<std::string, std::string> split(std::string_view text, std::string_view mark = " ") {
        const std::size_t at = text.find(mark);
        if (at == std::string_view::npos) return {std::string(text), {}};
        return {std::string(text.substr(0, at)), std::string(text.substr(at + mark.size()))};
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    std::shared_ptr<Server> server_ = std::make_shared<Server>(*clock_);
    App app_{{.clock = clock_, .http = server_}};
};

} // namespace
} // namespace test::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::fuzz::Visit visit;
    for (const std::string& line : quarro::ZemUtil::divideToken(test::fuzz::textOf(data, size), "\n")) visit.run(line);
    visit.finish();
    return 0;
}
