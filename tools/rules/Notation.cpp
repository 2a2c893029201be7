/*
 * Translates between text and the board: squares and moves to and from short names, and a position
 * text into pieces on a controller. setUpFen splits the text into fields and hands them to four
 * steps that each return false to refuse. The order of the steps matters: castling and en passant
 * look up pieces that putPieces has placed, and en passant also reads the phase that setSideToMove
 * has set. A refusal stops the chain and leaves the board as far as it got.
 */
#include "tools/rules/Notation.h"

#include <algorithm>
#include <cctype>

#include "game/Util/ZemUtil.h"

namespace quarro::rules {
namespace {

/// In the order of `PieceType`.
constexpr std::string_view pieceLetters = "prnbqk";

// Whatever is not uppercase counts as black, digits and signs included, so callers also check the
// letter with typeOf. The parameter is unsigned because std::isupper is undefined for negative
// values.
PieceColor colorOf(unsigned char letter) {
    return std::isupper(letter) ? PieceColor::White : PieceColor::Black;
}

std::optional<PieceType> typeOf(unsigned char letter) {
    // The index in pieceLetters is the enum value: 'N' becomes 'n', found at 2, so the two orders
    // must stay in step.
    const std::size_t index = pieceLetters.find(static_cast<char>(std::tolower(letter)));
    return index == std::string_view::npos ? std::nullopt : std::optional(static_cast<PieceType>(index));
}

CHPiece* pieceAt(const CHController& controller, Square square, PieceColor color, PieceType type) {
    CHPiece* piece = controller.getPieceAt(square);
    return piece && piece->is(color, type) ? piece : nullptr;
}

bool putRow(CHController& controller, int row, std::string_view letters) {
    Square square{0, row};
    for (const char letter : letters) {
        if ('1' <= letter && letter <= '8') {
            // A digit skips that many empty squares. "4P3" goes from column 0 to 4, puts a pawn
            // there, and ends at 5 + 3 = 8, a full row.
            square.column += letter - '0';
            continue;
        }
        const auto type = typeOf(letter);
        // The column is tested before the piece is placed, so "8P" is refused here; a row that is
        // too short, or overruns by digits alone, fails at the final comparison.
        if (!type || !square.isOnBoard() || (type == PieceType::Pawn && square.isOnBackRank())) return false;
        const auto piece = CHPiece::create(*type, colorOf(letter));
        piece->setMoveCount(1); // Until a castling right says otherwise.
        controller.putPiece(square.column++, row, piece.get());
    }
    return square.column == boardSize;
}

bool putPieces(CHController& controller, std::string_view placement) {
    const auto rows = ZemUtil::divideToken(placement, "/");
    if (rows.size() != boardSize) return false;
    if (std::ranges::count(placement, 'K') != 1 || std::ranges::count(placement, 'k') != 1) return false;
    int row = boardSize;
    // The text starts with Black's back rank, so the first row gets index 7 and the last gets 0.
    return std::ranges::all_of(rows, [&](const std::string& letters) { return putRow(controller, --row, letters); });
}

bool setSideToMove(CHController& controller, std::string_view side) {
    if (side != "w" && side != "b") return false;
    controller.setChessPhase(side == "w" ? PieceColor::White : PieceColor::Black);
    // The side that has just moved may not have left its king under threat: with "w" the black
    // king is tested.
    return side == "w" ? !controller.checkBlackKingThreat(noSquare) : !controller.checkWhiteKingThreat(noSquare);
}

bool grantCastling(CHController& controller, std::string_view rights) {
    return rights == "-" || std::ranges::all_of(rights, [&](char right) {
               const PieceColor color = colorOf(right);
               const auto wing = typeOf(right);
               const int row = color == PieceColor::White ? 0 : 7;
               CHPiece* king = pieceAt(controller, {4, row}, color, PieceType::King);
               CHPiece* rook = pieceAt(controller, {wing == PieceType::King ? 7 : 0, row}, color, PieceType::Rook);
               // Both pieces must stand on their home squares: 'K' needs a white king at column 4
               // and a white rook at column 7 of row 0. A letter other than k or q picks column 0
               // above but is refused here.
               if (!king || !rook || (wing != PieceType::King && wing != PieceType::Queen)) return false;
               king->setMoveCount(0);
               rook->setMoveCount(0);
               return true;
           });
}

bool grantEnPassant(CHController& controller, std::string_view targetName) {
    if (targetName == "-") return true;
    const PieceColor taker = controller.getChessPhase();
    const bool white = taker == PieceColor::White;
    const auto target = readSquare(targetName);
    if (!target || target->row != (white ? 5 : 2) || controller.getPieceAt(*target)) return false;

    const int row = white ? 4 : 3;
    // The pawn that can be taken stands one row behind the target. For White and "e6" the target
    // is row 5, this pawn is on e5, and the takers are looked for on d5 and f5.
    CHPiece* advanced = pieceAt(controller, {target->column, row}, opponentOf(taker), PieceType::Pawn);
    for (const int side : {-1, 1}) {
        if (CHPiece* pawn = pieceAt(controller, {target->column + side, row}, taker, PieceType::Pawn)) {
            pawn->setEnPassant(advanced);
            pawn->setEnPassantSoo(0);
        }
    }
    // A target without a pawn to take is refused, but one that no pawn can use is accepted.
    return advanced != nullptr;
}

} // namespace

std::optional<Square> readSquare(std::string_view name) {
    if (name.size() != 2) return std::nullopt;
    const Square square{name[0] - 'a', name[1] - '1'};
    return square.isOnBoard() ? std::optional(square) : std::nullopt;
}

std::string nameOf(Square square) {
    return {static_cast<char>('a' + square.column), static_cast<char>('1' + square.row)};
}

std::string nameOf(ChessMove move) {
    std::string name = nameOf(move.from) + nameOf(move.to);
    if (const auto type = promotedType(move.kind)) name += pieceLetters[static_cast<int>(*type)];
    return name;
}

bool setUpFen(CHController& controller, std::string_view fen) {
    auto fields = ZemUtil::divideToken(fen, " ");
    // Doubled or trailing spaces must not shift the fields that are read by index below.
    std::erase(fields, "");
    return fields.size() >= 4 && putPieces(controller, fields[0]) && setSideToMove(controller, fields[1]) &&
           grantCastling(controller, fields[2]) && grantEnPassant(controller, fields[3]);
}

} // namespace quarro::rules
