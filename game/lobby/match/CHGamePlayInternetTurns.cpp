// Sending the player's turns, fetching the opponent's, and setting the clocks by both.

#include "game/lobby/match/CHGamePlayInternet.h"
#include "game/net/CHHttpCommand.h"
#include "game/net/CHHttpHandler.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/CHInternetTimer.h"
#include "game/net/ServerMoves.h"
#include "game/play/PieceMotion.h"

namespace quarro {
namespace {

/// The move that a game was last reopened for. It outlives the scene, which the reopening replaces.
struct Reopening {
    int gameNumber = 0;
    int moveNumber = 0;

    friend bool operator==(Reopening, Reopening) = default;
};

} // namespace

// The player's turn.

void CHGamePlayInternet::reportMove(const CHSoo& move, const std::function<void()>& show) {
    addSoo(move, show);
}

void CHGamePlayInternet::reportPromotion(Square square, PieceType type) {
    if (const auto kind = promotionKind(type)) promotePawn(square, *kind);
}

void CHGamePlayInternet::reportEndTurn(EndTurnMessage message) {
    if (message == EndTurnMessage::None && drawOfferMark_->isVisible()) {
        message = EndTurnMessage::DrawOffered;
        ++drawRequestCount_;
    }
    if (!isMateOrStalemate(controller_->getLastSoo()->getChessResult())) drawOfferMark_->setVisible(false);
    turnChange(message);
}

void CHGamePlayInternet::addSoo(const CHSoo& move, const std::function<void()>& then) {
    const std::string command = CHHttpCommand::makeCommandAddSoo(
        userId(), game_.seq, moveCount(), move.getPieceType(), move.getPieceColor(), move.getStartPoint(),
        move.getEndPoint(), move.getExtra(), move.getChessResult());
    askServer(this, command, std::bind_front(&CHGamePlayInternet::onResponseAddSoo, this, then));
}

/// A null result means that the server has let the move pass by, since the game had ended or moved on in another
/// window. The board here then shows the server's.
void CHGamePlayInternet::onResponseAddSoo(const std::function<void()>& then, const ServerAnswer& answer) {
    if (!answer.acceptOrShowExit()) return;
    if (answer.result().isNull()) return CHInternetCommon::getInstance().showGame(game_.seq);
    then();
}

void CHGamePlayInternet::promotePawn(Square square, CHSooExtra kind) {
    askServer(this, CHHttpCommand::makeCommandPromotePawn(userId(), game_.seq, square, kind, moveCount()),
              onResponsePromotePawn);
}

void CHGamePlayInternet::onResponsePromotePawn(const ServerAnswer& answer) {
    if (!answer.succeeded()) answer.showExitPopup();
}

void CHGamePlayInternet::turnChange(EndTurnMessage message) {
    askServer(this, CHHttpCommand::makeCommandTurnChange(userId(), game_.seq, moveCount(), message),
              std::bind_front(&CHGamePlayInternet::onResponseTurnChange, this, message));
}

/// A null result means that the server has let the turn pass by, since the game had ended or moved on without it.
void CHGamePlayInternet::onResponseTurnChange(EndTurnMessage sent, const ServerAnswer& answer) {
    if (!answer.acceptOrShowExit()) return;
    JsonRecord stamp(answer.result());
    const int moveNumber = stamp.integerIn("seq", 1, moveCount());
    const int time = stamp.integer("time");
    if (!stamp.isWhole()) return;
    if (sent == EndTurnMessage::ThreefoldClaimed || sent == EndTurnMessage::FiftyMoveClaimed) finishByClaim(sent);
    rebuildClocks(moveNumber, time, controller_->isFinished());
}

// The opponent's turn.

/// `ifClockIsStillDown`, which may be null, follows an answer after which the opponent's clock is still fallen.
void CHGamePlayInternet::fetchThen(Step ifClockIsStillDown) {
    ++pendingFetches_;
    askServer(this, CHHttpCommand::makeCommandFetchGameData(userId(), game_.seq),
              [this, ifClockIsStillDown](const ServerAnswer& answer) {
                  --pendingFetches_;
                  if (!answer.acceptOrShowExit() || controller_->isFinished() || isReopening_) return;
                  onResponseFetchNewSoo(answer);
                  if (ifClockIsStillDown && controller_->hasFallen() && !controller_->isMyTurn() && !isReopening_)
                      (this->*ifClockIsStillDown)();
              });
}

void CHGamePlayInternet::onResponseFetchNewSoo(const ServerAnswer& answer) {
    const Json newest = answer.result();
    if (!newest.isObject()) {
        // A game that opens with a fallen clock fetches at once, and would be reopened without end.
        if (!controller_->hasFallen()) CHInternetCommon::getInstance().showGame(game_.seq);
        return;
    }

    const auto moveNumber = newest["seq"].integer();
    if (moveNumber == moveCount() + 1) {
        const auto move = ServerMove::read(newest);
        if (!move || !playOpponentsTurn(*move)) reopenOnce(*moveNumber);
    } else if (moveNumber == moveCount()) {
        const auto time = *moveNumber == 0 ? game_.startTime : newest["time"].integer();
        const bool hasConceded = controller_->hasFallen() && controller_->isMyTurn();
        if (time && !hasConceded) rebuildClocks(*moveNumber, *time, /*gameIsOver=*/false);
    }
}

/// False, with nothing changed, for a move that is not the opponent's to make.
bool CHGamePlayInternet::playOpponentsTurn(const ServerMove& move) {
    const CHSoo& soo = *move.record;
    if (soo.isPromotionPending()) return false; // Its piece would never come.
    const bool played = soo.getExtra() == CHSooExtra::Castling
                            ? externalCastling(soo.getStartPoint(), soo.getEndPoint())
                            : externalAddSoo(soo.getPieceType(), soo.getPieceColor(), soo.getStartPoint(),
                                             soo.getEndPoint(), soo.getExtra(), soo.getChessResult());
    if (!played) return false;

    if (const auto piece = promotedType(soo.getExtra())) {
        const auto promote = [this, square = soo.getEndPoint(), type = *piece] { externalPromote(square, type); };
        runAction(actions::sequence(actions::delay(motion::moveTime), actions::call(promote)));
    }
    rebuildClocks(moveCount(), move.time, endsGame(move.message));
    externalEndTurn(static_cast<int>(controller_->getWhiteTimeMS() / 1000),
                    static_cast<int>(controller_->getBlackTimeMS() / 1000), move.message);
    return true;
}

/// This board and the server's differ. The server's is the true one, unless it has been tried already.
void CHGamePlayInternet::reopenOnce(int moveNumber) {
    const Reopening reopening{game_.seq, moveNumber};
    if (std::exchange(shared<Reopening>(), reopening) == reopening) return ServerAnswer::showUnreadablePopup();
    isReopening_ = true;
    CHInternetCommon::getInstance().showGame(game_.seq, whileOpen(this, [this] { isReopening_ = false; }));
}

// The clocks.

/// Stamps a record with the clocks at the end of its turn. If it is the last, the running clocks follow from it.
/// Move 0 stands for the start of the game.
void CHGamePlayInternet::rebuildClocks(int moveNumber, std::int64_t endOfTurn, bool gameIsOver) {
    const TimeControl control = game_.timeControl();
    const Array<CHSoo>& moves = controller_->getChessSoo();

    Clocks clocks = control.atStart();
    if (moveNumber >= 2) clocks = {moves[moveNumber - 2]->getWhiteTimeMS(), moves[moveNumber - 2]->getBlackTimeMS()};
    if (moveNumber >= 1) {
        clocks = control.during(moveNumber - 1, clocks, endOfTurn);
        moves[moveNumber - 1]->setWhiteTimeMS(clocks.white);
        moves[moveNumber - 1]->setBlackTimeMS(clocks.black);
    }
    if (moveNumber != moveCount()) return;

    const std::int64_t now = std::max(CHInternetTimer::getInstance().calcServerTime(), endOfTurn);
    setClocksNoLowerThanZero(gameIsOver ? clocks : control.during(moveNumber, clocks, now));
}

void CHGamePlayInternet::setClocksNoLowerThanZero(Clocks clocks) {
    setClocks(std::max<std::int64_t>(clocks.white, 0), std::max<std::int64_t>(clocks.black, 0));
}

} // namespace quarro
