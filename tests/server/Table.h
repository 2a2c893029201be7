#pragma once

#include <gmock/gmock.h>

#include "game/net/wire/Protocol.h"
#include "game/net/wire/ZemCrypto.h"
#include "tests/support/GameServer.h"
#include "tests/support/ScriptedPlayer.h"

namespace test {

using quarro::EndTurnMessage;
using quarro::Json;
using quarro::ResultCode;
using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P(IsRefusedWith, code, "") {
    *result_listener << arg.json.text();
    return arg.code() == static_cast<int>(code);
}

/// The answer to an honest request that came too late.
MATCHER(IsOvertaken, "") {
    *result_listener << arg.json.text();
    return arg.code() == 0 && arg.result().isNull();
}

/// The named members of a record, separated by blanks.
inline std::string members(const Json& record, std::initializer_list<std::string_view> names) {
    std::string text;
    for (const std::string_view name : names) text += (text.empty() ? "" : " ") + record[name].text();
    return text;
}

/// How many open games the answer to a search lists.
inline std::size_t gamesIn(const engine::HttpResponse& answer) {
    return Json::parse(quarro::ZemCrypto::decrypt(answer.body))["result"].elements().size();
}

inline Params with(Params params, std::string_view name, const quarro::JsonText& value) {
    std::ranges::find(params, name, &Params::value_type::first)->second = value;
    return params;
}

/// A server with three players.
class Table : public testing::Test {
protected:
    void pass(engine::Duration time) { server.clock().advance(time); }
    static std::string at(int secondsIn) { return std::to_string(FakeClock::start.count() + secondsIn); }
    static std::vector<Json> slotsOf(ScriptedPlayer& player) { return player.record()["games"].elements(); }
    static Json lastFinishedOf(ScriptedPlayer& player) { return player.ask("recent").elements().at(0); }

    GameServer server;
    ScriptedPlayer ann{server.port(), "ann@example.org"};
    ScriptedPlayer bob{server.port(), "bob@example.org"};
    ScriptedPlayer eve{server.port(), "eve@example.org"};
};

} // namespace test
