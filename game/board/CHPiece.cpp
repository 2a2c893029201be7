/*
 * Builds pieces and keeps picture and type in step, as creation and promotion both get the image
 * from type and colour by way of the same file name lookup.
 */
#include "game/board/CHPiece.h"

#include "game/Util/ZemUtil.h"
#include "game/app/resources/CHResource.h"

namespace quarro {
namespace {

ResourcePieceTag imageOf(PieceType type, PieceColor color) {
    using enum ResourcePieceTag;
    const bool black = color == PieceColor::Black;
    switch (type) {
    case PieceType::Pawn: return black ? BlackPawn : WhitePawn;
    case PieceType::Rook: return black ? BlackRook : WhiteRook;
    case PieceType::Knight: return black ? BlackKnight : WhiteKnight;
    case PieceType::Bishop: return black ? BlackBishop : WhiteBishop;
    case PieceType::Queen: return black ? BlackQueen : WhiteQueen;
    case PieceType::King: return black ? BlackKing : WhiteKing;
    }
    // Reached only by a value that is none of the enumerators.
    return WhitePawn;
}

} // namespace

Ref<CHPiece> CHPiece::create(PieceType type, PieceColor color) {
    auto piece = make<CHPiece>(type, color);
    return piece->setImage(getPieceImageFileName(type, color)) ? piece : nullptr;
}

std::string CHPiece::getPieceImageFileName(PieceType type, PieceColor color) {
    return CHResource::getPieceImage(imageOf(type, color));
}

void CHPiece::chInit() {
    deadCount_ = -1;
    moveCount_ = 0;
    // No move list has this length, so a new piece's right can never match.
    enPassantSoo_ = -1;
}

void CHPiece::promotePiece(PieceType type) {
    // Set first, because the file name is made from type_. undoLastSoo uses the same call to turn
    // the piece back into a pawn.
    type_ = type;
    ZemUtil::changeSpriteImagefile(this, getPieceImageFileName(type_, color_).c_str());
}

} // namespace quarro
