/*
 * Shows four pictures in the pawn's own colour on a pale panel and reports the one that is
 * pressed, together with the pawn, to the delegate.
 */
#include "game/play/CHPieceSelectPopup.h"

#include <algorithm>
#include <array>

namespace quarro {
namespace {

constexpr std::array choices{PieceType::Queen, PieceType::Rook, PieceType::Bishop, PieceType::Knight};

} // namespace

CHPieceSelectPopup::CHPieceSelectPopup(CHPiece* pawn, CHPieceSelectPopupDelegate* delegate)
    : ModalLayer(0), pawn_(pawn), delegate_(delegate) {
    place(ColorLayer::create(colors::white.withAlpha(200), {980, 300}), {50, 810});

    Menu* menu = addChild(Menu::create());
    for (const PieceType type : choices) {
        const std::string picture = CHPiece::getPieceImageFileName(type, pawn->getPieceColor());
        menu->place(SpriteItem::createWithImage(picture, [this, type](MenuItem*) { menuPressed(type); }),
                    placeOf(type));
    }
}

Point CHPieceSelectPopup::placeOf(PieceType type) {
    const auto index = std::ranges::find(choices, type) - choices.begin();
    // The queen lies at x 240 and the knight, index 3, at 840. A type that is not offered gets
    // index 4 and so 1040, where no button lies.
    return {240 + 200 * static_cast<float>(index), 960};
}

void CHPieceSelectPopup::menuPressed(PieceType type) {
    delegate_->onPieceSelected(pawn_.get(), type);
    removeFromParent();
}

} // namespace quarro
