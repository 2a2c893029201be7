/*
 * Turns one command object into the whole answer text. carryOut reads the request and loads the
 * asker, then answerTo looks up the command's route and applies the rule of its kind before the
 * handler runs. Handlers that take a game are wrapped in templates, which load it and check the
 * asker's part in it first. Actions pass through actOnce, which keeps each answer under the asker
 * and the token, so a repeated request gets the first answer and changes nothing more.
 */
#include "server/commands/Commands.h"

#include "server/rules/Standing.h"

namespace quarro::server {
namespace {

// Decides in answerTo whether somebody unregistered gets through to the handler, and whether the
// answer is kept for a repetition.
enum class Kind {
    /// For anybody, and the same however often it is sent.
    Entry,
    /// Answered afresh every time. Somebody who is not registered gets a null.
    Question,
    /// For players only, and carried out once for each token.
    Action,
};

struct Route {
    Kind kind;
    Answer (*run)(Call&);
};

using GameCommand = Answer (*)(Call&, Game&);

// Gives a game handler the signature that Route needs, with its checks built in. A game that is
// gone counts as a late request and gets a null, while somebody else's game is a refusal.
template <GameCommand Run> Answer onOwnGame(Call& call) {
    std::optional<Game> game = call.store.game(call.request.number);
    if (!game) return overtaken();
    if (!game->isPlayedBy(call.asker.id)) return ResultCode::Forbidden;
    return Run(call, *game);
}

// Is a GameCommand itself and can therefore be nested: onOwnGame<whileRunning<resign>> loads the
// game, checks the player, then the phase, and only then resigns. A finished game means that the
// request came late; one that has not started yet is refused.
template <GameCommand Run> Answer whileRunning(Call& call, Game& game) {
    if (game.phase == Phase::Finished) return overtaken();
    return game.phase == Phase::Running ? Run(call, game) : ResultCode::Forbidden;
}

Route routeOf(Command command) {
    using namespace commands;
    // There is no default, so a compiler can warn of a command that has no case.
    switch (command) {
    case Command::Version: return {Kind::Entry, version};
    case Command::AdInfo: return {Kind::Entry, adInfo};
    case Command::Connect: return {Kind::Entry, commands::connect};
    case Command::Register: return {Kind::Entry, registerPlayer};

    case Command::UserData: return {Kind::Question, userData};
    case Command::SearchGame: return {Kind::Question, searchGame};
    case Command::GameData: return {Kind::Question, onOwnGame<gameData>};
    case Command::FetchData: return {Kind::Question, onOwnGame<fetchData>};
    case Command::Recent: return {Kind::Question, recent};
    case Command::SearchRecent: return {Kind::Question, searchRecent};
    case Command::RecentData: return {Kind::Question, recentData};
    case Command::Rank: return {Kind::Question, rank};
    case Command::MyFriends: return {Kind::Question, myFriends};

    case Command::UpdateNick: return {Kind::Action, updateNick};
    case Command::CoinReward: return {Kind::Action, coinReward};
    case Command::CreateGame: return {Kind::Action, createGame};
    case Command::JoinGame: return {Kind::Action, joinGame};
    case Command::DeleteGame: return {Kind::Action, deleteGame};
    case Command::InviteYes: return {Kind::Action, inviteYes};
    case Command::InviteNo: return {Kind::Action, inviteNo};
    case Command::AddSoo: return {Kind::Action, onOwnGame<whileRunning<addSoo>>};
    case Command::PromotePawn: return {Kind::Action, onOwnGame<whileRunning<promotePawn>>};
    case Command::TurnChange: return {Kind::Action, onOwnGame<whileRunning<turnChange>>};
    case Command::AgreeDraw: return {Kind::Action, onOwnGame<whileRunning<agreeDraw>>};
    case Command::Resign: return {Kind::Action, onOwnGame<whileRunning<resign>>};
    case Command::TimeOut: return {Kind::Action, onOwnGame<whileRunning<timeOut>>};
    case Command::RequestFriend: return {Kind::Action, requestFriend};
    case Command::AcceptFriend: return {Kind::Action, acceptFriend};
    case Command::NotAcceptFriend: return {Kind::Action, notAcceptFriend};
    // Leaves the switch for the return below, so that the function ends in a return whatever the
    // value.
    case Command::BreakFriend: break;
    }
    return {Kind::Action, breakFriend};
}

/// Carries the action out, unless its token has an answer already.
Answer actOnce(Call& call, const Route& route) {
    // Refusals are kept as well: an action that failed for want of kings fails again under the
    // same token, even if the kings have come in since. Another try needs a new token. The asker's
    // id is part of the key, so two players may use the same token.
    if (const auto kept = call.store.answer(call.asker.id, call.request.token)) {
        const Json answer = Json::parse(*kept);
        const auto code = static_cast<ResultCode>(JsonRecord(answer).integer("code"));
        return code == ResultCode::Success ? Answer(answer["result"]) : Answer(code);
    }
    // If the handler throws, no answer is kept, and the token can still be used.
    const Answer answer = route.run(call);
    call.store.addAnswer(call.asker.id, call.request.token,
                         JsonText::object({{"code", answer.code}, {"result", answer.result}}).text(), call.world.now());
    return answer;
}

Answer answerTo(Call& call) {
    const Route route = routeOf(call.request.command);
    const bool isRegistered = call.asker.id != PlayerId::Nobody;
    if (route.kind == Kind::Entry) return route.run(call);
    // Handlers of questions and actions may rely on call.asker being a registered player, because
    // anybody else is stopped here and in the next line.
    if (route.kind == Kind::Question) return isRegistered ? route.run(call) : overtaken();
    return isRegistered ? actOnce(call, route) : ResultCode::UnregisteredAddress;
}

} // namespace

std::string carryOut(World& world, const Json& command) {
    // Also serves a request that could not be read, so the sender gets its params and the server's
    // time back even then.
    const auto envelope = [&](const Answer& answer) {
        return JsonText::object({{"result_code", answer.code},
                                 {"result", answer.result},
                                 {"params", command["params"]},
                                 {"current_time", world.now()}})
            .text();
    };
    const std::optional<Request> request = readRequest(command);
    if (!request) return envelope(ResultCode::Malformed);

    Call call{world, world.store, *request};
    if (std::optional<Player> asker = world.store.playerWithUserId(world.store.digest(request->userId))) {
        call.asker = std::move(*asker);
        // The refill happens in memory only. It reaches the store when a handler saves the asker;
        // a mere question leaves the stored player alone, and the next command works it out again.
        refillKings(call.asker, world.now());
    }
    // The command must run before the id is tested below, because a registration gives call.asker
    // its id on the way.
    const std::string answer = envelope(answerTo(call));
    return call.asker.id == PlayerId::Nobody ? answer : withOwnUserId(answer, call.asker, request->userId);
}

} // namespace quarro::server
