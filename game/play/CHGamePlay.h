#pragma once

#include "game/app/kit/CHInputPopup.h"
#include "game/app/kit/CHPopup.h"
#include "game/app/kit/CHRefreshable.h"
#include "game/board/CHController.h"
#include "game/play/BTObserver.h"
#include "game/play/CHColorSelectPopup.h"
#include "game/play/CHPieceSelectPopup.h"
#include "game/play/GamePopup.h"
#include "game/play/PeerRequest.h"

namespace quarro {

/// The screen of one game, whatever its mode: board, clocks, menu, popups, and the whole course of a turn.
///
/// A turn is a move, its animation, the choice of a piece for a pawn on the last rank, then a mate, a claim or the
/// turn change. A mode starts the game from `setUp`, and a networked one passes on what the `report...` hooks tell
/// it and feeds the peer's actions to the `external...` operations.
class CHGamePlay : public ColorLayer,
                   public CHControllerDelegate,
                   public CHColorSelectPopupDelegate,
                   public CHPieceSelectPopupDelegate,
                   public BTObserver,
                   public CHPopupDelegate,
                   public CHInputPopupDelegate,
                   public CHRefreshable {
public:
    const CHController& getController() const { return *controller_; }
    void setPlayMode(playMode mode) { controller_->setPlayMode(mode); }
    /// The game will start from a copy of these moves. `elapsedSeconds` have passed since the last of them.
    void setInitSoo(const Array<CHSoo>& moves, int elapsedSeconds);

    /// Whether the top half of the screen faces a second player at the top edge.
    bool getReverseOpponent() const { return reverseOpponent_; }
    void setReverseOpponent(bool reverse);

    /// The open popup with the lowest tag, or null. The menu and the setup popup do not count.
    Node* getCurrentPopup() const;

    // The peer's actions (CHGamePlayPeer.cpp). Any values may be passed: what does not fit the game is ignored.

    void externalColorChange(bool hostWhite);
    void externalTimeChange(int timeIndex);
    void externalNoGuideChange(bool noGuide);
    void externalInitSoo(const Array<CHSoo>& moves);

    /// These three say whether they were carried out. A pawn stays a pawn until `externalPromote`.
    bool externalAddSoo(PieceType type, PieceColor color, Square start, Square end, CHSooExtra kind,
                        chessResult result);
    bool externalCastling(Square kingStart, Square kingEnd);
    bool externalPromote(Square square, PieceType type);
    void externalEndTurn(int whiteSeconds, int blackSeconds, EndTurnMessage message);
    /// The peer has lost on time, whatever the numbers say.
    void externalTimeOut(int whiteSeconds, int blackSeconds);

    void externalRequestUndo();
    void externalResponseUndo(bool agreed);
    void externalCancelUndo();
    void externalRequestDraw();
    void externalResponseDraw(bool agreed);
    void externalCancelDraw();

    void onDisconnected(const std::string& name, const std::string& address) override;
    void refreshScreen() override {}

protected:
    /// Where the buttons of the menu lie, by their y.
    struct MenuLayout {
        ResourceImageTag image;
        float undo, draw, exit, save, cancel;
    };

    CHGamePlay();

    // What a mode fills in.

    /// Called once, when the empty board first comes on stage. Sets the names, then opens the setup popup or starts.
    virtual void setUp() = 0;
    /// The menu's Undo, pressed between turns.
    virtual void undoFunc() = 0;
    /// The menu's Draw.
    virtual void onDrawMenuPressed() = 0;
    /// Yes to `GamePopup::AskDraw`.
    virtual void drawFunc() = 0;
    /// Yes to the peer's offer of a draw. Here it closes the popup, tells the peer and ends the game.
    virtual void onResponseDrawPopupYesClicked(CHPopup* popup);

    /// A move was made on this device. Nothing is seen of it until `show` is called, which may be later.
    virtual void reportMove(const CHSoo& /*move*/, const std::function<void()>& show) { show(); }
    /// A piece was chosen on this device, and the pawn is about to become it.
    virtual void reportPromotion(Square /*square*/, PieceType /*type*/) {}
    /// A turn on this device has ended: with `None` the turn has changed, with a mate or stalemate the game is over.
    /// A claim has ended the game too, except in a game on the server, where the turn has changed until it agrees.
    virtual void reportEndTurn(EndTurnMessage /*message*/) {}
    virtual void sendToPeer(PeerMessage /*message*/) {}

    // The screen (CHGamePlay.cpp).

    void onEnter() override;
    /// Charges the time since the last frame and shows the clocks. It runs from the start of play on.
    void update(Duration sinceLastUpdate) override;
    /// While a player thinks, nothing happens until the running clock shows another second.
    Duration restAfterUpdate() const override;

    /// Stands the pieces where the given moves leave them and shows that position's counters, so that they can be
    /// read under the setup popup. The pieces are seen once play starts and the sides are settled. Nothing the
    /// second time.
    void setUpPosition();
    /// For the player who decides: a resumed game's popup if there are moves, otherwise a new game's.
    void openSetupPopup();
    void showSetupPopup(const Ref<CHColorSelectPopup>& popup);
    /// Starts with the limits of `TimeLimit.h`, and sends their analytics event.
    void onColorSelected(bool white, int timeIndex, bool noGuide) override;
    /// Closes the setup popup, shows the pieces of the position, sets up clocks and names and starts the clocks.
    /// If one of the given moves is not legal, the game starts just before it.
    void startPlay(PieceColor myColor, std::int64_t limitMS, bool noGuide);
    /// Sets both clocks as they are at this moment. Time that has not been charged yet is dropped.
    void setClocks(std::int64_t whiteMS, std::int64_t blackMS);
    void chargeElapsedTime();

    virtual void createAlarmClock();
    virtual void createNameLabel();
    /// Writes the bottom player's clock and the top player's to the labels.
    virtual void showClocks(std::string_view mine, std::string_view other);
    void refreshMovedMark();
    void refreshResultLabel(chessResult result);

    // The course of a turn (CHGamePlayTurn.cpp).

    /// The game is running and nothing of the last turn is left to happen, its animation included.
    bool isBetweenTurns() const { return controller_->isBetweenTurns() && !showingMove_; }
    /// Takes the turn as far as it goes without an answer from a player.
    void endTurnCheckFunc(CHPiece* moved);
    /// Ends the game with its message if the last move has mated or stalemated.
    bool finishIfDecided();
    /// Ends the game with its message, for `ThreefoldClaimed` or `FiftyMoveClaimed`.
    void finishByClaim(EndTurnMessage claim);
    void onTimeOut() override;

    void gameTurnChange();
    /// These close every popup of the game, so show the result after them. A game ends only once.
    void gameFinish();
    void gameDrawAggree();
    void gameDraw3Fold();
    void gameDraw50move();

    // Undo (CHGamePlayPieces.cpp).

    void undoFuncFor2Play();
    void undoFuncForBTOppositTurn() { takeBack(1); }
    void undoFuncForBTMyTurn() { takeBack(2); }

    // Asking the peer (CHGamePlayPeer.cpp).

    /// Sends the offer and waits for the answer behind a popup.
    void offerDrawToPeer();

    // The menu and the popups (CHGamePlayMenu.cpp, CHGamePlayPopups.cpp).

    virtual void createMenuItem();
    /// Undo, Draw, Exit and Save, all hidden, and Cancel.
    void buildMenu(const MenuLayout& layout);
    /// One more button, after whose action the menu closes.
    ZemMenuItem* addMenuItem(ResourceImageTag image, textRegion text, float y, std::function<void()> action);
    virtual void openMenu();

    /// A yes/no popup, whose answers go by its tag.
    void ask(GamePopup tag, std::string_view question);
    /// A yes/no popup that either answer closes, and so does the end of the game.
    void confirm(std::string_view question, std::function<void()> onYes);
    void showResult(GamePopup tag, textRegion text);

    const Ref<CHController> controller_;
    std::string playerName_;   ///< At the bottom.
    std::string opponentName_; ///< At the top.

    Label* topNameLabel_ = nullptr;
    ZemMenuItem* undoItem_ = nullptr;
    ZemMenuItem* drawItem_ = nullptr;
    ZemMenuItem* exitItem_ = nullptr;
    ZemMenuItem* saveItem_ = nullptr;

    /// Z-orders below those of the popups. Most are tags too.
    enum class Depth {
        Backdrop = 0,
        Selection = 1,
        MovedMarks = 2,
        Pieces = 3,
        MovedPieces = 4,
        Guides = 5,
        Cursor = 6,
        Labels = 7,
        BottomName = 1000,
    };
    static constexpr float upsideDown = 180;

private:
    void createBaseBackground();
    void refreshCounters(PieceColor mover);
    void refreshCountersOfLastMover();
    void refreshCountersOfPosition();

    // Touches and pieces (CHGamePlayPieces.cpp).

    void listenToTouches();
    void showCursor(Point touch);
    void addMark(Layer& layer, ResourceImageTag image, Square square);
    void clearSelection();
    void onPieceTouched(CHPiece* piece, const Squares& movePoints, const Squares& castlingPoints,
                        const Squares& enPassantPoints) override;
    void onPieceMoveCanceled(CHPiece* piece) override;
    void onPieceMoved(CHPiece* piece, Square end, CHPiece* captured, chessResult result) override;
    void onCastling(CHPiece* king, CHPiece* rook, Square kingEnd, chessResult result) override;
    void onEnPassant(CHPiece* pawn, CHPiece* captured, Square end, chessResult result) override;

    void createBasePiece();
    void showPieces();
    void arrangePiece();
    float pieceRotation(PieceColor owner) const;
    Point calcDeadPieceRealPoint(const CHPiece& piece) const;
    Action getPiceMoveAction(Square square) const;
    void announceMove(const std::function<void()>& animation);
    void pieceMoveFunc(CHPiece* piece, Square end, CHPiece* captured);
    void castlingFunc(CHPiece* king, CHPiece* rook, Square kingEnd);
    Action thenEndTurn(Action animation, CHPiece* moved);
    void takeBack(int moves);
    void undoOne();

    // The course of a turn.

    bool isPlayedHere(PieceColor color) const;
    bool isDecided() const;
    void onPieceSelected(CHPiece* pawn, PieceType type) override;
    void onPromoted(CHPiece* piece, chessResult result) override;
    void endTurnCheckFuncForMyTurn(CHPiece* moved);
    void endTurnCheckFuncForOppositTurn();
    bool offerClaim();
    void askClaim(GamePopup tag, textRegion rule);
    void answerClaim(GamePopup tag, bool claimed);
    void showTimeOut(PieceColor loser);

    // The peer.

    bool playPeerMove(ChessMove move);
    bool isPeerMovePending() const;
    bool mayPeerClaim(EndTurnMessage claim) const;
    bool awaitsPeerAnswer() const;
    bool mayUndoWithPeer() const;
    void requestUndoFromPeer();
    void answerUndoRequest(bool agreed);
    void takeBackMoveOf(PieceColor requester);
    void withdraw(PeerRequest& request, PeerMessage message);

    // The menu and the popups.

    void closeMenu();
    void savePressed();
    void showPopup(GamePopup tag, const Ref<Node>& popup);
    /// False when it was not open.
    bool closePopup(GamePopup tag);
    void closePlayPopups();
    CHColorSelectPopup* colorSelectPopup() const { return childByTag<CHColorSelectPopup>(GamePopup::Setup); }
    void onPositiveClick(CHPopup* popup) override;
    void onNegativeClick(CHPopup* popup) override;
    void onInputPositiveClick(CHInputPopup* popup, const std::string& text) override;
    void onInputNegativeClick(CHInputPopup* popup) override;
    void onInputTextChanged(CHInputPopup* popup, const std::string& text) override;

    bool reverseOpponent_ = true;
    bool positionSetUp_ = false;
    bool noGuide_ = false;
    bool showingMove_ = false;      ///< From a move until the end of its animation.
    bool threeFoldOffered_ = false; ///< At this end of turn.
    bool fiftyMoveOffered_ = false;
    bool acceptedDraw_ = false; ///< The peer offered it.
    std::int64_t lastTickMs_ = 0;
    PeerRequest undoRequest_;
    PeerRequest drawRequest_;

    Layer* selectionLayer_ = nullptr;
    Layer* movedMarkLayer_ = nullptr;
    Layer* guideLayer_ = nullptr;
    Layer* cursorLayer_ = nullptr;
    Label* bottomClockLabel_ = nullptr;
    Label* bottomSubClockLabel_ = nullptr;
    Label* bottomResultLabel_ = nullptr;
    Label* topResultLabel_ = nullptr;
    Label* threeFoldLabel_ = nullptr;
    Label* fiftyMoveLabel_ = nullptr;
    ZemMenuItem* menuButton_ = nullptr;
    Layer* menuLayer_ = nullptr;
    Menu* menuButtons_ = nullptr;
};

} // namespace quarro
