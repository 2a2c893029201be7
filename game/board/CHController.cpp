// The board on the screen, the captured pieces, and the course of the game.

#include "game/board/CHController.h"

#include <cmath>

namespace quarro {
namespace {

constexpr float squareSide = 120;
constexpr Point boardCorner{60, 552};

constexpr std::array<PieceType, boardSize> backRank{
    PieceType::Rook, PieceType::Knight, PieceType::Bishop, PieceType::Queen,
    PieceType::King, PieceType::Bishop, PieceType::Knight, PieceType::Rook,
};

CHPiece* lastOf(const Array<CHPiece>& pieces) {
    return pieces.empty() ? nullptr : pieces.back().get();
}

} // namespace

Ref<CHController> CHController::createStarted() {
    auto controller = create();
    controller->putStartingPieces();
    controller->gameStart();
    return controller;
}

// The half turn is its own inverse, so getRealPoint and getLatticePoint can share it. With black
// at the bottom, {4, 0} is shown at {3, 7}, and {3, 7} leads back to {4, 0}.
Square CHController::asShown(Square square) const {
    if (myChessColor_ != PieceColor::Black) return square;
    return {boardSize - 1 - square.column, boardSize - 1 - square.row};
}

Point CHController::getRealPoint(Square square) const {
    const auto [column, row] = asShown(square);
    // The added half leads to the centre: unturned, {4, 0} gives x = 60 + 4.5 * 120 = 600 and y =
    // 552 + 0.5 * 120 = 612.
    return boardCorner + Point{column + 0.5F, row + 0.5F} * squareSide;
}

Square CHController::getLatticePoint(int x, int y) const {
    // Rounds down, not towards zero, so that a point just outside stays outside: 10 units left of
    // the corner gives column -1, where a bare cast would give 0.
    const auto squaresIn = [](float distance) { return static_cast<int>(std::floor(distance / squareSide)); };
    return asShown({squaresIn(x - boardCorner.x), squaresIn(y - boardCorner.y)});
}

void CHController::putPiece(int column, int row, CHPiece* piece) {
    piece->setPosition(getRealPoint(column, row));
    addPiece({column, row}, *piece);
}

void CHController::putStartingPieces(const std::function<void(const Ref<CHPiece>&)>& show) {
    const auto put = [&](PieceType type, PieceColor color, int column, int row) {
        const auto piece = CHPiece::create(type, color);
        if (!piece) return;
        putPiece(column, row, piece.get());
        if (show) show(piece);
    };
    for (const PieceColor color : {PieceColor::White, PieceColor::Black}) {
        const bool white = color == PieceColor::White;
        for (int column = 0; column < boardSize; ++column) put(PieceType::Pawn, color, column, white ? 1 : 6);
        for (int column = 0; column < boardSize; ++column) put(backRank[column], color, column, white ? 0 : 7);
    }
}

void CHController::clearPiece() {
    setSelectedPiece(nullptr);
    chessSoo_.clear();
    earlierGrants_.clear();
    // Reset, not lifted: liftFall could push a dropped promotion's record back onto the list that
    // was just emptied.
    fall_.reset();
    removeAllPieces();
    for (const PieceColor color : {PieceColor::White, PieceColor::Black}) {
        for (const auto& piece : std::exchange(deadPiecesOf(color), {})) piece->removeFromParent();
    }
}

Array<CHPiece>& CHController::deadPiecesOf(PieceColor color) {
    return color == PieceColor::Black ? blackDeadPieces_ : whiteDeadPieces_;
}

CHPiece* CHController::getLastWhiteDeadPiece() const {
    return lastOf(whiteDeadPieces_);
}

CHPiece* CHController::getLastBlackDeadPiece() const {
    return lastOf(blackDeadPieces_);
}

void CHController::setDead(int column, int row) {
    CHPiece* piece = getPieceAt(column, row);
    if (!piece) return;
    auto& deadPieces = deadPiecesOf(piece->getPieceColor());
    // Read before the append, so the count is the piece's index in its colour's list, starting at
    // 0.
    piece->setDeadCount(static_cast<int>(deadPieces.size()));
    deadPieces.emplace_back(piece);
}

// Works because a captured piece keeps its coordinates. The capturer must have left the square
// already; otherwise its later departure would clear the revived piece from the grid. The list's
// last entry is removed without a comparison, so captures have to be undone in reverse order.
void CHController::setRevive(CHPiece* piece) {
    if (!piece) return;
    movePieceTo(piece->getSquare(), piece);
    if (auto& deadPieces = deadPiecesOf(piece->getPieceColor()); !deadPieces.empty()) deadPieces.pop_back();
}

bool CHController::isMovePending() const {
    const CHSoo* last = getLastSoo();
    // The phase flips only when the turn is handed over, so a last record in the phase's own
    // colour is a move still waiting for that.
    return last && last->getPieceColor() == chessPhase_;
}

bool CHController::isPromotionPending() const {
    const CHSoo* last = getLastSoo();
    return last && last->isPromotionPending();
}

bool CHController::isBetweenTurns() const {
    return gameStatus_ == gameStatus::WaitingForMove && mayMove();
}

void CHController::gameStart() {
    if (!isFinished()) gameStatus_ = gameStatus::WaitingForMove;
}

void CHController::gameTurnChange() {
    if (isFinished() || chessSoo_.empty()) return;
    // Must come before the clocks are stored. Lifting writes the old clocks back to the
    // overwritten record and may return a dropped promotion to the list, which changes what the
    // last record is.
    liftFall();
    storeClocks(getLastSoo());
    chessPhase_ = opponentOf(chessPhase_);
    gameStatus_ = gameStatus::WaitingForMove;
}

Ref<CHSoo> CHController::dropPendingPromotion() {
    if (!isPromotionPending()) return nullptr;
    Ref<CHSoo> dropped = chessSoo_.back();
    chessSoo_.pop_back();
    return dropped;
}

void CHController::onFinished() {
    // Dropped first, so that the clocks land on the last complete move. The pawn itself stays on
    // the board.
    dropPendingPromotion();
    storeClocks(getLastSoo());
    setSelectedPiece(nullptr);
    gameStatus_ = gameStatus::Finished;
}

void CHController::finishDrawn(chessResult result) {
    onFinished();
    // Fetched after onFinished, which may have removed the last record. Before the first move
    // there is none, and the result is written nowhere.
    if (CHSoo* last = getLastSoo()) last->setChessResult(result);
}

} // namespace quarro
