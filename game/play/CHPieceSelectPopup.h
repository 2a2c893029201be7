#pragma once

#include "engine/widgets/Menu.h"
#include "game/app/kit/ModalLayer.h"
#include "game/board/CHPiece.h"

namespace quarro {

class CHPieceSelectPopupDelegate {
public:
    /// The popup closes itself after this.
    virtual void onPieceSelected(CHPiece* pawn, PieceType type) = 0;

protected:
    ~CHPieceSelectPopupDelegate() = default;
};

/// Asks what a pawn on the last rank becomes. The caller adds it to a screen, and may turn it to face the top edge.
class CHPieceSelectPopup : public ModalLayer {
public:
    CHPieceSelectPopup(CHPiece* pawn, CHPieceSelectPopupDelegate* delegate);
    static Ref<CHPieceSelectPopup> create(CHPiece* pawn, CHPieceSelectPopupDelegate* delegate) {
        return make<CHPieceSelectPopup>(pawn, delegate);
    }

    /// Where a choice lies while the popup is not turned.
    static Point placeOf(PieceType type);

private:
    void menuPressed(PieceType type);

    Ref<CHPiece> pawn_;
    CHPieceSelectPopupDelegate* delegate_;
};

} // namespace quarro
