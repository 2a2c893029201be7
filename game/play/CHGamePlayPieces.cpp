// Touches on the board, and the pieces as they are seen: placed, moved, captured and taken back.

#include "game/play/CHGamePlay.h"
#include "game/play/PieceMotion.h"

namespace quarro {
namespace {

/// Replaces whatever the piece is doing.
void animate(CHPiece& piece, Action animation) {
    // This also drops a thenEndTurn callback that has not run yet, so a move stopped by an undo
    // does not end a turn afterwards.
    piece.stopAllActions();
    piece.runAction(std::move(animation));
}

} // namespace

// The finger only moves the cursor; the release is what reaches the controller. Accepting each
// touch in began keeps the later events coming, even if it starts off the board.
void CHGamePlay::listenToTouches() {
    setTouchListener({
        .began =
            [this](Point touch) {
                showCursor(touch);
                return true;
            },
        .moved = [this](Point touch) { showCursor(touch); },
        .ended =
            [this](Point touch) {
                // While a request waits for the peer's answer, releases are ignored, so the
                // position it refers to cannot change from this side.
                if (isBetweenTurns() && !awaitsPeerAnswer()) controller_->onTouch(touch);
                cursorLayer_->removeAllChildren();
            },
        .cancelled = [this] { cursorLayer_->removeAllChildren(); },
    });
}

// Clearing first keeps at most one cursor, and leaves none when the finger is off the board.
void CHGamePlay::showCursor(Point touch) {
    cursorLayer_->removeAllChildren();
    const Square square = controller_->getLatticePoint(static_cast<int>(touch.x), static_cast<int>(touch.y));
    if (!square.isOnBoard()) return;
    cursorLayer_->place(makeSprite(ResourceImageTag::Cursor), controller_->getRealPoint(square))->setOpacity(204);
}

void CHGamePlay::addMark(Layer& layer, ResourceImageTag image, Square square) {
    layer.place(makeSprite(image), controller_->getRealPoint(square));
}

void CHGamePlay::clearSelection() {
    selectionLayer_->removeAllChildren();
    guideLayer_->removeAllChildren();
}

void CHGamePlay::onPieceTouched(CHPiece* piece, const Squares& movePoints, const Squares& castlingPoints,
                                const Squares& enPassantPoints) {
    addMark(*selectionLayer_, ResourceImageTag::SelectionMark, piece->getSquare());
    if (noGuide_) return;
    for (const Square square : movePoints) addMark(*guideLayer_, ResourceImageTag::TargetDot, square);
    for (const Square square : castlingPoints) addMark(*guideLayer_, ResourceImageTag::SpecialTargetDot, square);
    for (const Square square : enPassantPoints) addMark(*guideLayer_, ResourceImageTag::SpecialTargetDot, square);
}

void CHGamePlay::onPieceMoveCanceled(CHPiece* /*piece*/) {
    clearSelection();
}

// The pieces join the scene invisible and stay so until showPieces has turned and placed them.
void CHGamePlay::createBasePiece() {
    controller_->putStartingPieces(
        [this](const Ref<CHPiece>& piece) { addChild(piece, Depth::Pieces, Depth::Pieces)->setVisible(false); });
}

/// Until now the pieces have stood where the rules have them, not yet facing the players.
void CHGamePlay::showPieces() {
    for (const Square square : allSquares) {
        if (CHPiece* piece = controller_->getPieceAt(square)) piece->setRotation(pieceRotation(piece->getPieceColor()));
    }
    arrangePiece();
    // Going through the children instead of the squares also reaches captured pieces, which stand
    // on no square.
    for (const auto& child : children()) {
        if (auto* piece = dynamic_cast<CHPiece*>(child.get())) piece->setVisible(true);
    }
}

/// Brings the screen into line with a board that was changed silently.
void CHGamePlay::arrangePiece() {
    for (const auto* captured : {&controller_->getDeadPieceBlack(), &controller_->getDeadPieceWhite()}) {
        for (const auto& piece : *captured) {
            piece->setPosition(calcDeadPieceRealPoint(*piece));
            piece->setRotation(pieceRotation(opponentOf(piece->getPieceColor())));
        }
    }
    for (const Square square : allSquares) {
        if (CHPiece* piece = controller_->getPieceAt(square)) piece->setPosition(controller_->getRealPoint(square));
    }
}

/// A piece faces the player who has it: on the board its own, beside the board the one who took it.
float CHGamePlay::pieceRotation(PieceColor owner) const {
    // With reversal on and White as the local colour, a black piece on the board is turned. So is
    // a captured white one, because callers then pass Black as its owner.
    return reverseOpponent_ && owner != controller_->getMyChessColor() ? upsideDown : 0;
}

Point CHGamePlay::calcDeadPieceRealPoint(const CHPiece& piece) const {
    using motion::CapturedRows;
    const CapturedRows topRows = reverseOpponent_ ? CapturedRows::TopTurned : CapturedRows::Top;
    // A captured piece lies with its captor: the local player's losses go to the top rows, the
    // opponent's to the bottom. getDeadCount picks the place within the rows.
    const bool mine = piece.getPieceColor() == controller_->getMyChessColor();
    return motion::capturedPlace(mine ? topRows : CapturedRows::Bottom, piece.getDeadCount());
}

Action CHGamePlay::getPiceMoveAction(Square square) const {
    return motion::move(controller_->getRealPoint(square));
}

void CHGamePlay::onPieceMoved(CHPiece* piece, Square end, CHPiece* captured, chessResult /*result*/) {
    announceMove([this, piece, end, captured] { pieceMoveFunc(piece, end, captured); });
}

void CHGamePlay::onEnPassant(CHPiece* pawn, CHPiece* captured, Square end, chessResult result) {
    onPieceMoved(pawn, end, captured, result);
}

void CHGamePlay::onCastling(CHPiece* king, CHPiece* rook, Square kingEnd, chessResult /*result*/) {
    announceMove([this, king, rook, kingEnd] { castlingFunc(king, rook, kingEnd); });
}

/// Lets the mode pass on a move that was made here before it is shown.
void CHGamePlay::announceMove(const std::function<void()>& animation) {
    const CHSoo& move = *controller_->getLastSoo();
    // The result is copied now because reportMove receives this function and may run it later.
    const auto show = [this, animation, result = move.getChessResult()] {
        animation();
        guideLayer_->removeAllChildren();
        // If the game ended before the move was shown, the label keeps the result of that ending.
        if (!controller_->isFinished()) refreshResultLabel(result);
    };
    // Set on both paths before anything is shown: onPromoted reads it to leave the end of the turn
    // to the animation.
    showingMove_ = true;
    if (!isPlayedHere(move.getPieceColor())) return show();
    reportMove(move, show);
}

void CHGamePlay::pieceMoveFunc(CHPiece* piece, Square end, CHPiece* captured) {
    piece->setZOrder(Depth::MovedPieces);
    // Only the moving piece carries the end of the turn, so a capture does not trigger it twice.
    animate(*piece, thenEndTurn(getPiceMoveAction(end), piece));
    if (!captured) return;

    using namespace actions;
    animate(*captured, motion::capture(calcDeadPieceRealPoint(*captured)));
    // This has to be runAction, since animate would stop the capture just started. The turn
    // towards the captor waits one moveTime and takes another.
    captured->runAction(
        sequence(delay(motion::moveTime), rotateTo(motion::moveTime, pieceRotation(piece->getPieceColor()))));
}

// Only the rook's animation ends the turn, and it hands over the king as the moved piece. For a
// white king going from e1 to g1, the rook ends on f1.
void CHGamePlay::castlingFunc(CHPiece* king, CHPiece* rook, Square kingEnd) {
    king->setZOrder(Depth::MovedPieces);
    animate(*king, getPiceMoveAction(kingEnd));
    rook->setZOrder(Depth::MovedPieces);
    animate(*rook, thenEndTurn(motion::moveSecond(controller_->getRealPoint(castlingRookMove(kingEnd).to)), king));
}

Action CHGamePlay::thenEndTurn(Action animation, CHPiece* moved) {
    return actions::sequence(std::move(animation), actions::call([this, moved] {
                                 // The flag is cleared before the check, so that a promotion piece
                                 // chosen from the popup opened there can end the turn through
                                 // onPromoted.
                                 showingMove_ = false;
                                 endTurnCheckFunc(moved);
                             }));
}

void CHGamePlay::undoFuncFor2Play() {
    // What was spent so far goes to the side that spent it.
    chargeElapsedTime();
    // Charging the time can make a clock fall and finish the game, and then nothing is taken back.
    if (!controller_->isFinished()) takeBack(1);
}

// Each round animates from the last record before the controller drops it; the other order would
// send back the wrong move. With two moves, the second round works on the record that has become
// the last.
void CHGamePlay::takeBack(int moves) {
    for (int count = 0; count < moves; ++count) {
        undoOne();
        controller_->undoLastSoo();
    }
    showingMove_ = false; // The peer's last move may have been stopped on its way.

    clearSelection();
    refreshMovedMark();
    // Back at the starting position there is no record, and the label is reset to None.
    const CHSoo* last = controller_->getLastSoo();
    refreshResultLabel(last ? last->getChessResult() : chessResult::None);
    refreshCountersOfLastMover();
}

/// Sends the pieces of the last move back. The controller still has the move.
void CHGamePlay::undoOne() {
    const CHSoo* last = controller_->getLastSoo();
    if (!last) return;
    const auto sendBack = [this](CHPiece& piece, Square square) {
        piece.setRotation(pieceRotation(piece.getPieceColor()));
        animate(piece, getPiceMoveAction(square));
    };
    sendBack(*controller_->getPieceAt(last->getEndPoint()), last->getStartPoint());

    CHPiece* other = last->getDeadPiece();
    if (!other) return;
    // For castling, the record's second piece is the rook, not a capture, so it goes back to its
    // corner instead of being revived.
    if (last->getExtra() == CHSooExtra::Castling) return sendBack(*other, castlingRookMove(last->getEndPoint()).from);
    // The captured piece returns to its own square, not to the end point. After a white pawn takes
    // en passant from e5 to d6, the black pawn reappears on d5.
    animate(*other, motion::revive(controller_->getRealPoint(other->getSquare())));
    other->runAction(actions::rotateTo(motion::moveTime, pieceRotation(other->getPieceColor())));
}

} // namespace quarro
