/*
 * Takes a game from its creation to its start, or to its end before anybody played. The creator
 * pays in createGame, and callOff gives the kings back when the game is deleted or the invitation
 * declined. The two ways into a game, joinGame and inviteYes, meet in start, which sets the
 * clocks. Commands on an existing game fetch it through waitingGame, so one that has started or is
 * gone gives a null.
 */
#include "server/commands/Commands.h"
#include "server/rules/Standing.h"

namespace quarro::server::commands {
namespace {

constexpr int searchLimit = 50;

// Exactly gamesBeforeRanked games are enough for a ranked one.
bool mayPlay(const Player& player, const Setup& setup) {
    return !setup.ranked || player.played >= gamesBeforeRanked;
}

/// The game that the request names, unless it has started or is gone.
std::optional<Game> waitingGame(Call& call) {
    std::optional<Game> game = call.store.game(call.request.number);
    if (game && game->phase != Phase::Open && game->phase != Phase::Invited) return std::nullopt;
    return game;
}

/// The asker takes the second seat, and white's clock begins to run.
Answer start(Call& call, Game& game, PushKind news) {
    const Seconds limit = game.setup.minutes * 60;
    game.guest = call.asker.id;
    game.phase = Phase::Running;
    game.startTime = call.world.now();
    // The deadline belongs to the side to move, and the reserve is what the other side has left.
    // With 10 minutes and a start at 1000, white has until 1600 and black holds 600. If white's
    // turn ends at 1100, the two change places: black has until 1700, and white holds 500.
    game.progress = {.deadline = game.startTime + limit, .reserve = limit};
    call.store.save(game);
    call.world.push(game.creator, news, game);
    return userData(call);
}

// In deleteGame the creator is call.asker itself, passed by reference, so the answer made
// afterwards shows the returned kings.
void callOff(Call& call, const Game& game, Player& creator) {
    // Needed for inviteNo, where the creator comes straight from the store and not through
    // carryOut. It precedes the refund, so the time gone by is reckoned on the balance without it.
    refillKings(creator, call.world.now());
    creator.kings += priceOf(game);
    call.store.save(creator);
    call.store.remove(game);
}

} // namespace

Answer createGame(Call& call) {
    const Request& request = call.request;
    Game game{.creator = call.asker.id, .setup = request.setup, .createdTime = call.world.now()};
    if (!mayPlay(call.asker, game.setup)) return ResultCode::Refused;
    if (!call.world.hasFreeSlot(call.asker.id)) return ResultCode::NotEnoughSlots;

    if (!request.otherPlayer.empty()) {
        const std::optional<Player> invited = call.world.playerKnownAs(request.otherPlayer);
        if (!invited) return ResultCode::UnregisteredAddress;
        const std::optional<Friendship> friendship = call.store.friendshipBetween(call.asker.id, invited->id);
        // A friendship that is only requested is not enough, and a game between friends cannot be
        // ranked.
        if (!friendship || !friendship->accepted || game.setup.ranked) return ResultCode::Refused;
        // The guest's slot is checked now; inviteYes does not check it again.
        if (!call.world.hasFreeSlot(invited->id)) return ResultCode::FriendHasNoSlot;
        game.phase = Phase::Invited;
        game.guest = invited->id;
    }

    // Payment is the last step that can refuse, so nobody pays for a game that is not made.
    if (!payKings(call.asker, priceOf(game), call.world.now())) return ResultCode::NotEnoughKings;
    call.store.save(call.asker);
    call.store.add(game);
    if (game.phase == Phase::Invited) call.world.push(game.guest, PushKind::InviteGame, game);
    return userData(call);
}

Answer searchGame(Call& call) {
    return listOf(call.store.openGames(call.request.setup.ranked, call.asker.id, searchLimit),
                  [&call](const Game& game) { return slotRecord(call.store, game); });
}

Answer joinGame(Call& call) {
    std::optional<Game> game = waitingGame(call);
    // The number alone is not enough: the creation time must also be the one that the device sent,
    // or the request is taken to mean a game that is no longer there.
    if (!game || game->createdTime != call.request.createdTime) return overtaken();
    if (game->phase != Phase::Open || game->creator == call.asker.id || !mayPlay(call.asker, game->setup)) {
        return ResultCode::Forbidden;
    }
    if (!call.world.hasFreeSlot(call.asker.id)) return ResultCode::NoSlotToJoin;
    // Whoever joins pays no kings; the price was the creator's.
    return start(call, *game, PushKind::JoinGame);
}

Answer deleteGame(Call& call) {
    const std::optional<Game> game = waitingGame(call);
    if (!game) return overtaken();
    if (game->creator != call.asker.id) return ResultCode::Forbidden;
    callOff(call, *game, call.asker);
    // The game is out of the store by now, but this copy still has the guest and the phase that
    // the push needs.
    if (game->phase == Phase::Invited) call.world.push(game->guest, PushKind::InviteDelete, *game);
    return userData(call);
}

Answer inviteYes(Call& call) {
    std::optional<Game> game = waitingGame(call);
    if (!game || game->createdTime != call.request.createdTime) return overtaken();
    if (game->guest != call.asker.id) return ResultCode::Forbidden;
    return start(call, *game, PushKind::InviteYes);
}

Answer inviteNo(Call& call) {
    const std::optional<Game> game = waitingGame(call);
    if (!game) return overtaken();
    if (game->guest != call.asker.id) return ResultCode::Forbidden;
    Player creator = call.store.player(game->creator);
    callOff(call, *game, creator);
    call.world.push(creator.id, PushKind::InviteNo, *game);
    return userData(call);
}

} // namespace quarro::server::commands
