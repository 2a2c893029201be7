#include "server/commands/Commands.h"

namespace quarro::server::commands {
namespace {

constexpr int drawOffersAllowed = 3;
/// A turn keeps the time of its "turn_change" only if its promotion follows within this. Otherwise a player could
/// run down the opponent's clock behind a move that the opponent cannot see.
constexpr Seconds promotionDelayAllowed = 60;

/// The answer to a request that is not about the asker's present turn.
std::optional<Answer> refuseOutOfTurn(const Call& call, const Game& game) {
    // The player has moved on, in another window.
    if (call.request.count <= game.progress.turns) return overtaken();
    if (call.request.count != game.progress.turns + 1 || game.toMove() != call.asker.id) return ResultCode::Forbidden;
    return std::nullopt;
}

Answer stampOf(const Turn& turn) {
    return JsonText::object({{"seq", turn.number}, {"time", turn.time}});
}

Answer endOf(const Game& game) {
    return JsonText::object({{"seq", game.progress.turns}, {"time", game.outcome.time}});
}

/// The message that the turn is stored with. Nothing if the player's own is untrue.
std::optional<EndTurnMessage> checkedMessage(EndTurnMessage said, const Referee::Verdict& verdict) {
    const auto unless = [said](bool untrue) { return untrue ? std::nullopt : std::optional(said); };
    // Whatever the player says, these end the game.
    if (verdict.result == chessResult::WhiteMates) return EndTurnMessage::WhiteMates;
    if (verdict.result == chessResult::BlackMates) return EndTurnMessage::BlackMates;
    if (verdict.result == chessResult::Stalemate) return EndTurnMessage::Stalemate;
    if (said == EndTurnMessage::ThreefoldClaimed) return unless(!verdict.mayClaimThreeFold);
    if (said == EndTurnMessage::FiftyMoveClaimed) return unless(!verdict.mayClaimFiftyMoves);
    return unless(said != EndTurnMessage::None && said != EndTurnMessage::DrawOffered);
}

/// Ends the game if the turn did, and tells the opponent.
void handOver(Call& call, Game& game, EndTurnMessage message) {
    PushKind news = PushKind::TurnChange;
    switch (message) {
    case EndTurnMessage::None:
    case EndTurnMessage::DrawOffered: call.store.saveProgress(game); break;
    case EndTurnMessage::WhiteMates:
    case EndTurnMessage::BlackMates: call.world.finish(game, Ending::Checkmate, call.asker.id); break;
    case EndTurnMessage::Stalemate: call.world.finish(game, Ending::Stalemate); break;
    case EndTurnMessage::ThreefoldClaimed:
        call.world.finish(game, Ending::ThreeFold);
        news = PushKind::ThreeFold;
        break;
    case EndTurnMessage::FiftyMoveClaimed:
        call.world.finish(game, Ending::FiftyMoves);
        news = PushKind::FiftyMove;
        break;
    }
    call.world.push(game.toMove(), news, game);
}

/// Stores a turn that has gained a part. Once it has them all, it is judged and shown.
Answer advance(Call& call, Game& game, Turn turn) {
    if (turn.time == 0 || turn.move.lacksPromotion()) {
        call.store.save(game, turn);
        return stampOf(turn);
    }

    const Referee::Verdict verdict = call.world.referee.judge(game, turn.move);
    const std::optional<EndTurnMessage> message = checkedMessage(turn.message, verdict);
    if (!message) return ResultCode::AgainstTheRules;
    turn.result = verdict.result;
    turn.message = *message;
    call.store.save(game, turn);

    const Progress before = game.progress;
    game.progress = {
        .turns = turn.number, .deadline = turn.time + before.reserve, .reserve = before.deadline - turn.time};
    handOver(call, game, turn.message);
    return stampOf(turn);
}

} // namespace

Answer addSoo(Call& call, Game& game) {
    if (auto refusal = refuseOutOfTurn(call, game)) return *refusal;
    if (!call.world.referee.allows(game, call.request.move)) return ResultCode::AgainstTheRules;
    call.store.save(game, {.number = call.request.count, .move = call.request.move});
    return JsonText::object({{"seq", call.request.count}});
}

Answer promotePawn(Call& call, Game& game) {
    if (auto refusal = refuseOutOfTurn(call, game)) return *refusal;
    const ChessMove promotion = call.request.move.path;
    std::optional<Turn> turn = call.store.turn(game, call.request.count);
    if (!turn || !turn->move.lacksPromotion() || turn->move.path.to != promotion.to) {
        return ResultCode::AgainstTheRules;
    }
    turn->move.path.kind = promotion.kind;
    if (turn->time != 0 && call.world.now() - turn->time > promotionDelayAllowed) turn->time = call.world.now();
    return advance(call, game, *turn);
}

Answer turnChange(Call& call, Game& game) {
    if (auto refusal = refuseOutOfTurn(call, game)) return *refusal;
    std::optional<Turn> turn = call.store.turn(game, call.request.count);
    if (!turn) return ResultCode::AgainstTheRules;
    if (call.request.message == EndTurnMessage::DrawOffered && call.store.drawOffersMade(game) >= drawOffersAllowed) {
        return ResultCode::AgainstTheRules;
    }
    turn->message = call.request.message;
    if (turn->time == 0) turn->time = call.world.now();
    return advance(call, game, *turn);
}

Answer agreeDraw(Call& call, Game& game) {
    if (call.request.count < game.progress.turns) return overtaken();
    const std::optional<Turn> last = call.store.turn(game, game.progress.turns);
    if (!last || last->message != EndTurnMessage::DrawOffered || game.toMove() != call.asker.id) {
        return ResultCode::AgainstTheRules;
    }
    call.world.finish(game, Ending::Agreement);
    call.world.push(game.opponentOf(call.asker.id), PushKind::AgreeDraw, game);
    return endOf(game);
}

Answer resign(Call& call, Game& game) {
    const PlayerId winner = game.opponentOf(call.asker.id);
    call.world.finish(game, Ending::Resignation, winner);
    call.world.push(winner, PushKind::Resign, game);
    return endOf(game);
}

Answer timeOut(Call& call, Game& game) {
    // Only the server's clock counts. The device's move count may be off by a turn that was never finished.
    if (call.world.now() + clockTolerance < game.progress.deadline) return overtaken();
    call.world.finishOnTime(game);
    return endOf(game);
}

} // namespace quarro::server::commands
