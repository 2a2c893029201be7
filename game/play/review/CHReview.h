#pragma once

#include "game/app/kit/CHPopup.h"
#include "game/board/CHController.h"
#include "game/play/saved/CHListPopup.h"
#include "game/play/saved/ChessPlayInfo.h"

namespace quarro {

/// The screen that steps through a saved or downloaded game, white at the bottom, and can resume it.
///
/// Its moves are checked once, when they come in. From then on the controller serves only as the grid and the
/// lists of captured pieces.
class CHReview : public ColorLayer, private CHListPopupDelegate, private CHPopupDelegate {
public:
    /// With the list of saved games open.
    CHReview();
    static Ref<CHReview> create() { return make<CHReview>(); }
    static Ref<Scene> createScene();
    /// Shows the given game, up to its first illegal move. `seconds` is the time limit of each side.
    static Ref<Scene> createSceneWithSoo(const Array<CHSoo>& moves, std::string_view whiteName,
                                         std::string_view blackName, int seconds);

    /// After a failure the game shown before is still there.
    LoadStatus loadSaveFile(std::string_view name);
    void loadFromInternet(const Array<CHSoo>& moves, std::string_view whiteName, std::string_view blackName,
                          int seconds);
    /// Whether a move is shown, and the game went on after it.
    bool checkResumeAvailable() const;

protected:
    void onEnter() override;

private:
    enum class Depth { Background = 0, Captions = 1, Pieces = 4, MovedPieces = 5, ClocksAndNames = 6, Bar = 7 };

    /// Each is both a tag and a z-order.
    enum class Popup {
        Chooser = 19999,
        AskDelete = 20000,
        CannotResume = 20001,
        AskResumeOffline = 20002,
        AskResumeBluetooth = 20003,
        FileUnreadable = 20004,
        OtherVersion = 20005,
        CannotDelete = 20006,
    };

    // The screen.

    void createBaseBackground();
    void createNameLabel();
    void createAlarmClock();
    void createBasePiece();
    void showGame(Array<CHSoo> moves, const ChessPlayInfo& info, int seconds);
    /// Shows the clocks and the result line as they were after that move; null is the start of the game.
    void showStateAfter(const CHSoo* soo);
    void setResultText(chessResult result);
    void menuPressed(MenuItem* button);
    void slideBar();

    // The steps.

    /// Null before the first move.
    CHSoo* sooAt(int index) const { return index < 0 ? nullptr : sooArray_[index].get(); }
    int lastIndex() const { return static_cast<int>(sooArray_.size()) - 1; }
    void forwardSoo(CHSoo& soo);
    void backwardSoo(const CHSoo& soo);
    Action getPiceMoveAction(Square square) const;
    static void promoteFunc(CHSooExtra kind, CHPiece& piece);
    void deadPieceMove(CHPiece& piece);
    void endMoveFunc() { inputEnabled_ = true; }
    void animate(CHPiece& piece, Action action);
    /// The end of this action is the end of the step.
    void animateLast(CHPiece& piece, Action action);

    // The popups.

    void openChooser();
    void tell(Popup tag, textRegion text);
    CHPopup* ask(Popup tag, std::string_view question);
    void askToResume(Popup tag, textRegion question);
    void deleteGame(const std::string& name);
    Array<CHSoo> movesShown() const;
    void resumeOffline();
    void resumeOverBluetooth();

    void onListItemSelected(CHListPopup* popup, const std::string& name) override;
    void onListCanceled(CHListPopup* popup) override;
    void onListItemDeleted(CHListPopup* popup, const std::string& name) override;
    void onPositiveClick(CHPopup* popup) override;
    void onNegativeClick(CHPopup* popup) override;

    Array<CHSoo> sooArray_;
    Ref<CHController> controller_ = CHController::create();
    int currentIndex_ = -1;    ///< Of the last move on the board.
    bool inputEnabled_ = true; ///< False while a step is animated.

    Label* whiteTimeLabel_ = nullptr;
    Label* blackTimeLabel_ = nullptr;
    Label* whiteNameLabel_ = nullptr;
    Label* blackNameLabel_ = nullptr;
    Label* savedTimeLabel_ = nullptr;
    Label* resultLabel_ = nullptr;
    Label* moreLabel_ = nullptr;
    Layer* bottomMenuLayer_ = nullptr;
    Menu* secondRow_ = nullptr;
};

} // namespace quarro
