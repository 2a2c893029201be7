#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The words of the game. Saved games, the link and the game server all carry these numbers.

namespace quarro {

inline constexpr int boardSize = 8;

/// Column 0 is the a-file and row 0 is white's back rank, whichever way the board is shown.
struct Square {
    int column = 0;
    int row = 0;

    constexpr bool isOnBoard() const { return 0 <= column && column < boardSize && 0 <= row && row < boardSize; }
    constexpr bool isOnBackRank() const { return row == 0 || row == boardSize - 1; }
    friend constexpr bool operator==(Square, Square) = default;
};

inline constexpr Square noSquare{-1, -1};

using Squares = std::vector<Square>;

enum class PieceType { Pawn = 0, Rook = 1, Knight = 2, Bishop = 3, Queen = 4, King = 5 };

enum class PieceColor { White = 0, Black = 1 };

enum class playMode { Offline = 0, Bluetooth = 1, Internet = 2 };

enum class gameStatus {
    NotStarted = 0,
    WaitingForMove = 1,
    TurnChangePending = 2, ///< After a move that was made by touch.
    Finished = 3,
};

/// What a move brought about.
enum class chessResult {
    None = 0,
    BlackInCheck = 1,
    WhiteMates = 2,
    WhiteWinsOnTime = 3,
    WhiteInCheck = 4,
    BlackMates = 5,
    BlackWinsOnTime = 6,
    Stalemate = 7,
    ThreefoldDraw = 8,
    FiftyMoveDraw = 9,
    AgreedDraw = 10,
};

/// The kind of a move.
enum class CHSooExtra {
    Castling = 0,
    EnPassant = 1,
    PromoteQueen = 2,
    PromoteRook = 3,
    PromoteBishop = 4,
    PromoteKnight = 5,
    Ordinary = 6, ///< Also a pawn's move to the last rank, until its piece is chosen.
};

/// What a peer or the game server is told with the end of a turn.
enum class EndTurnMessage {
    None = 0,
    ThreefoldClaimed = 1,
    FiftyMoveClaimed = 2,
    DrawOffered = 3,
    WhiteMates = 4,
    BlackMates = 5,
    Stalemate = 6,
};

/// A move that someone wants to play. For castling the squares are the king's.
struct ChessMove {
    Square from;
    Square to;
    CHSooExtra kind = CHSooExtra::Ordinary;

    friend constexpr bool operator==(ChessMove, ChessMove) = default;
};

/// Both clocks of a game without a time limit start here and run further down, by the time used.
inline constexpr std::int64_t noTimeLimitMS = -1'000'000;

/// A number from outside stands for an enumerator when it lies between 0 and this.
template <class Enum> inline constexpr std::nullopt_t lastEnumerator = std::nullopt;
template <> inline constexpr auto lastEnumerator<PieceType> = PieceType::King;
template <> inline constexpr auto lastEnumerator<PieceColor> = PieceColor::Black;
template <> inline constexpr auto lastEnumerator<chessResult> = chessResult::AgreedDraw;
template <> inline constexpr auto lastEnumerator<CHSooExtra> = CHSooExtra::Ordinary;
template <> inline constexpr auto lastEnumerator<EndTurnMessage> = EndTurnMessage::Stalemate;

constexpr PieceColor opponentOf(PieceColor color) {
    return color == PieceColor::White ? PieceColor::Black : PieceColor::White;
}

/// The side that is to move has no move.
constexpr bool isMateOrStalemate(chessResult result) {
    return result == chessResult::WhiteMates || result == chessResult::BlackMates || result == chessResult::Stalemate;
}

/// Play goes on after a move with this result.
constexpr bool isUndecided(chessResult result) {
    return result == chessResult::None || result == chessResult::BlackInCheck || result == chessResult::WhiteInCheck;
}

/// What the pawn becomes. Nothing for a kind that is no promotion.
constexpr std::optional<PieceType> promotedType(CHSooExtra kind) {
    switch (kind) {
    case CHSooExtra::PromoteQueen: return PieceType::Queen;
    case CHSooExtra::PromoteRook: return PieceType::Rook;
    case CHSooExtra::PromoteBishop: return PieceType::Bishop;
    case CHSooExtra::PromoteKnight: return PieceType::Knight;
    default: return std::nullopt;
    }
}

/// The kind of a promotion to that piece. Nothing for a pawn or a king.
constexpr std::optional<CHSooExtra> promotionKind(PieceType type) {
    switch (type) {
    case PieceType::Queen: return CHSooExtra::PromoteQueen;
    case PieceType::Rook: return CHSooExtra::PromoteRook;
    case PieceType::Bishop: return CHSooExtra::PromoteBishop;
    case PieceType::Knight: return CHSooExtra::PromoteKnight;
    default: return std::nullopt;
    }
}

/// The rook's part in the castling that takes the king to `kingEnd`.
constexpr ChessMove castlingRookMove(Square kingEnd) {
    const bool queenSide = kingEnd.column == 2;
    return {{queenSide ? 0 : 7, kingEnd.row}, {queenSide ? 3 : 5, kingEnd.row}};
}

} // namespace quarro
