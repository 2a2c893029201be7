#pragma once

#include <functional>

#include "game/board/CHBoard.h"
#include "game/board/CHControllerDelegate.h"
#include "game/board/CHSoo.h"

namespace quarro {

/// One game of chess: whose turn it is, the moves so far, the clocks. It needs no engine.
///
/// A turn is a move, then the choice of a piece if a pawn has reached the last rank, then `gameTurnChange`.
/// Until that call the mover is still "the side to move", and its clock runs.
class CHController : public CHBoard {
public:
    /// The size at which captured pieces lie beside the board.
    static constexpr float deadPieceScale = 0.7F;

    explicit CHController(CHControllerDelegate* delegate) : delegate_(delegate) {}
    /// With an empty board. The owner, if there is one, must outlive the controller.
    static Ref<CHController> create(CHControllerDelegate* delegate = nullptr) { return make<CHController>(delegate); }
    /// A game that has started from the starting position, for a judge with no screen.
    static Ref<CHController> createStarted();

    // The board on the screen, which has the local player's side at the bottom.

    PieceColor getMyChessColor() const { return myChessColor_; }
    void setMyChessColor(PieceColor color) { myChessColor_ = color; }
    /// The centre of a square in the design space.
    Point getRealPoint(Square square) const;
    Point getRealPoint(int column, int row) const { return getRealPoint({column, row}); }
    /// The square under a point of the design space. It may lie off the board.
    Square getLatticePoint(int x, int y) const;

    /// Stands a new piece on a square, on the grid and on the screen.
    void putPiece(int column, int row, CHPiece* piece);
    /// Makes and puts the 32 pieces of the starting position, and hands each to `show`, which adds it to a scene.
    void putStartingPieces(const std::function<void(const Ref<CHPiece>&)>& show = {});
    /// Takes every piece off the board and the screen, and empties the move list.
    void clearPiece();

    // Captured pieces, in the order in which they were taken.

    const Array<CHPiece>& getDeadPieceWhite() const { return whiteDeadPieces_; }
    const Array<CHPiece>& getDeadPieceBlack() const { return blackDeadPieces_; }
    CHPiece* getLastWhiteDeadPiece() const;
    CHPiece* getLastBlackDeadPiece() const;
    /// Lists the piece on that square, if any, as captured. It stays on the grid.
    void setDead(int column, int row);
    /// Puts the last captured piece of its colour back where it was taken.
    void setRevive(CHPiece* piece);

    // Turns.

    playMode getPlayMode() const { return playMode_; }
    void setPlayMode(playMode mode) { playMode_ = mode; }
    gameStatus getGameStatus() const { return gameStatus_; }
    void setGameStatus(gameStatus status) { gameStatus_ = status; }
    bool isFinished() const { return gameStatus_ == gameStatus::Finished; }

    /// The side to move.
    PieceColor getChessPhase() const { return chessPhase_; }
    void setChessPhase(PieceColor color) { chessPhase_ = color; }
    bool isMyTurn() const { return chessPhase_ == myChessColor_; }
    /// The side to move has made its move, by touch or otherwise, and the turn has not changed yet.
    bool isMovePending() const;
    /// The last move took a pawn to the last rank, and its piece is not chosen yet.
    bool isPromotionPending() const;
    /// The game is running, and the last turn is wholly over.
    bool isBetweenTurns() const;

    void gameStart();
    /// Stores the clocks on the last record and hands the move over. Nothing before a move or after the end.
    void gameTurnChange();
    /// Ends the game for good, and stores the clocks on the last record. A pending promotion's record is dropped.
    void onFinished();
    /// These also write their result on the last record, even when the game is over already.
    void onDrawAggree() { finishDrawn(chessResult::AgreedDraw); }
    void onDraw3Fold() { finishDrawn(chessResult::ThreefoldDraw); }
    void onDraw50Move() { finishDrawn(chessResult::FiftyMoveDraw); }

    // Moves from the finger.

    /// A touch ended at that point of the design space: it selects a piece, or moves the selected one.
    void onTouch(Point point);
    void touchFunc(Square square);
    void onTouchSelectPiece(Square square);
    void setSelectedPiece(CHPiece* piece);
    /// These play the selected piece and report it. They trust their caller and leave the status as it is.
    void onTouchSelectMove(Square target);
    void onTouchSelectCastling(Square target);
    void onTouchSelectEnPassant(Square target);

    // Moves from anywhere else. Any numbers at all may be passed.

    /// Whether the side to move may play this now. The kind must fit the move; a pawn's move to the last rank
    /// may be `Ordinary` or name its piece.
    bool isLegalMove(ChessMove move);
    /// Plays and reports a legal move as its handler above does. A pawn stays a pawn until `onPromoteRequest`,
    /// whatever the kind says. False, with nothing changed, for an illegal one.
    bool playMove(ChessMove move);
    /// Completes the pending promotion and reports it. False, with nothing changed, for another piece than the
    /// pending pawn, and for a pawn or a king as the choice.
    bool onPromoteRequest(CHPiece* pawn, PieceType type);
    /// A whole turn: the move, its promotion and the turn change. False, with nothing changed, for an illegal
    /// move and for a promotion that does not name its piece.
    bool playTurn(ChessMove move);

    // The move list, oldest first.

    const Array<CHSoo>& getChessSoo() const { return chessSoo_; }
    int getSooCount() const { return static_cast<int>(chessSoo_.size()); }
    /// Null before the first move.
    CHSoo* getLastSoo() const { return chessSoo_.empty() ? nullptr : chessSoo_.back().get(); }
    /// Copies of the records. In mid-turn a pending promotion is left out, and the last has the present clocks.
    Array<CHSoo> getSooToSave() const;

    /// Adopts the records, to be replayed. `elapsedSeconds` have passed since the last of them.
    void setInitSoo(Array<CHSoo> moves, int elapsedSeconds);
    /// Plays the adopted records from the starting position, silently, and takes the clocks from the last one.
    /// False when one is no legal, whole turn: the list and the game then end just before it.
    bool processInitSoo();
    /// The first half of that: the records alone, on the board that stands.
    bool replayInitSoo();
    /// The second half: the clocks of the last record, if there is one, less the time since, for the side to move.
    void takeInitClocks();
    /// Copies of the records that come before the first one that a replay would refuse.
    static Array<CHSoo> playableMoves(const Array<CHSoo>& moves);
    /// Whether the list is playable and each record's result is what its move brings about on the board, except that
    /// the last move of an open game may carry a fall on time, an agreed draw, or a claim that the game allowed there.
    /// The last may also be a pawn on the last rank whose piece is not chosen yet.
    static bool showsItsResults(const Array<CHSoo>& moves);
    /// Restores the position before the last move, but not the clocks. Nothing in a finished game.
    void undoLastSoo();

    // Results and claims.

    /// What the side that did not move `moved` is facing: nothing, check, mate or stalemate.
    chessResult resultCheck(const CHPiece* moved);
    /// Lets the enemy pawns beside its landing square take this pawn, which is about to advance two rows.
    void grantEnPassant(CHPiece* pawn);
    chessMap getCurrentChessMap() const;
    /// How many earlier moves led to the same position as the last one. The starting position is not counted.
    int checkThreeFoldRepetiton() const;
    bool mayClaimThreefold() const { return checkThreeFoldRepetiton() > 1; }

    /// A side's moves since its own last pawn move or capture.
    int getFiftyMoveCount(PieceColor color) const {
        return color == PieceColor::Black ? blackFiftyMoveCount_ : whiteFiftyMoveCount_;
    }
    int getBlackFiftyMoveCount() const { return blackFiftyMoveCount_; }
    void setBlackFiftyMoveCount(int count) { blackFiftyMoveCount_ = count; }
    int getWhiteFiftyMoveCount() const { return whiteFiftyMoveCount_; }
    void setWhiteFiftyMoveCount(int count) { whiteFiftyMoveCount_ = count; }
    bool mayClaimFiftyMoves(PieceColor mover) const { return getFiftyMoveCount(mover) >= 50; }

    // Clocks: the milliseconds left, or see `noTimeLimitMS`.

    std::int64_t getInitTimeMS() const { return initTimeMS_; }
    void setInitTimeMS(std::int64_t milliseconds) { initTimeMS_ = milliseconds; }
    std::int64_t getTimeMS(PieceColor color) const { return color == PieceColor::Black ? blackTimeMS_ : whiteTimeMS_; }
    /// Giving time to a side that has fallen lifts the fall, unless it has ended the game.
    void setTimeMS(PieceColor color, std::int64_t milliseconds);
    std::int64_t getWhiteTimeMS() const { return whiteTimeMS_; }
    void setWhiteTimeMS(std::int64_t milliseconds) { setTimeMS(PieceColor::White, milliseconds); }
    std::int64_t getBlackTimeMS() const { return blackTimeMS_; }
    void setBlackTimeMS(std::int64_t milliseconds) { setTimeMS(PieceColor::Black, milliseconds); }

    /// Charges the side to move. A clock that runs out falls: it shows 0, the last record says so, and the owner
    /// hears of it once. Over Bluetooth the opponent's clock only shows 0, since the opponent declares that fall.
    void consumeTime(std::int64_t milliseconds);
    /// Both clocks stand still after a fall. New time or a change of turn lifts it without a trace.
    bool hasFallen() const { return fall_.has_value(); }
    /// Writes a loss on time and the clocks on the last record. A pending promotion's record is dropped first.
    void recordTimeOut(PieceColor loser);

private:
    struct Targets {
        Squares movePoints;
        Squares castlingPoints;
        Squares enPassantPoints;

        std::optional<CHSooExtra> kindOfMoveTo(Square square) const;
    };

    /// An en-passant right that move number `replacedBy` overwrote.
    struct EarlierGrant {
        int replacedBy;
        Ref<CHPiece> holder;
        Ref<CHPiece> pawn;
        int moveNumber;
    };

    /// A fallen clock, and what its declaration took from the move list.
    struct Fall {
        PieceColor side;
        Ref<CHSoo> droppedPromotion;
        Ref<CHSoo> overwritten;
        Ref<CHSoo> asItWas;
    };

    Square asShown(Square square) const;
    Array<CHPiece>& deadPiecesOf(PieceColor color);
    Ref<CHSoo> dropPendingPromotion();
    void finishDrawn(chessResult result);
    /// Whether a game that the last move, by `mover`, left open may have ended so right after it.
    bool mayHaveEndedWith(chessResult result, PieceColor mover) const;

    bool mayMove() const;
    Targets legalTargets(CHPiece& piece);
    bool hasLegalMove(PieceColor color);
    /// Where the pawn may take en passant now, were its king no concern; otherwise `noSquare`.
    Square enPassantTarget(const CHPiece& pawn) const;
    static bool reachesLastRank(const CHPiece& piece, Square target);
    bool isLegalTurn(ChessMove move);

    void playSelected(Square target, CHSooExtra kind);
    const CHSoo& recordSelected(Square target, CHSooExtra kind);
    void carryOut(const Ref<CHSoo>& soo);
    void advance(CHPiece& piece, Square target);
    /// Plays a recorded turn silently and hands the move to the other side. False, with nothing changed, if it is
    /// no legal turn.
    bool initSooOne(const Ref<CHSoo>& soo);
    void retreat(CHPiece& piece, Square start);
    void restoreGrants();

    void storeClocks(CHSoo* soo) const;
    void declareFall(Fall& fall);
    void eraseFallFromRecords();
    void liftFall();

    CHControllerDelegate* delegate_;
    PieceColor myChessColor_ = PieceColor::White;
    PieceColor chessPhase_ = PieceColor::White;
    playMode playMode_ = playMode::Offline;
    gameStatus gameStatus_ = gameStatus::NotStarted;

    Ref<CHPiece> selectedPiece_;
    Targets targets_;

    Array<CHSoo> chessSoo_;
    Array<CHPiece> whiteDeadPieces_;
    Array<CHPiece> blackDeadPieces_;
    std::vector<EarlierGrant> earlierGrants_;
    int whiteFiftyMoveCount_ = 0;
    int blackFiftyMoveCount_ = 0;

    std::int64_t initTimeMS_ = 0;
    std::int64_t whiteTimeMS_ = 100'000;
    std::int64_t blackTimeMS_ = 100'000;
    int initElapsedSec_ = 0;
    std::optional<Fall> fall_;
};

} // namespace quarro
