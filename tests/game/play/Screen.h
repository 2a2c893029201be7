/*
 * Reads a game's screen through its live nodes, found by type and then by position, image or
 * state. `textAt` builds on `nodeAt`, while the helpers for marks and pieces ask the board for the
 * screen point of a square. `expectPiecesInPlace` lets time pass first; the others read the screen
 * as it stands.
 */
#pragma once

#include <gmock/gmock.h>

#include "game/app/kit/Look.h"
#include "tests/support/App.h"
#include "tests/support/Play.h"

/// Reading the screen of a game.
namespace test {

inline constexpr engine::Point bottomClock{105, 404};
inline constexpr engine::Point bottomSubClock{185, 327};
inline constexpr engine::Point topClock{975, 1640};
inline constexpr engine::Point topSubClock{895, 1717};
inline constexpr engine::Point bottomResult{540, 482};
inline constexpr engine::Point topResult{540, 1562};

// The match is exact, so `place` has to equal the node's position. The first match in the order of
// `all` wins, and null means there is none.
template <class T> T* nodeAt(Device& device, engine::Point place) {
    for (T* node : device.all<T>()) {
        if (node->position() == place) return node;
    }
    return nullptr;
}

inline std::string textAt(Device& device, engine::Point place) {
    const auto* label = nodeAt<engine::Label>(device, place);
    return label ? label->text() : "(no label)";
}

/// The messages of the open popups, back to front.
inline std::vector<std::string> messagesOn(Device& device) {
    std::vector<std::string> messages;
    for (const auto* popup : device.all<quarro::CHPopup>()) messages.push_back(popup->message());
    return messages;
}

/// The squares that carry a mark, in alphabetical order.
inline std::string marked(Device& device, quarro::ResourceImageTag mark) {
    const auto& board = boardOn(device);
    const auto sprites = device.all<engine::Sprite>();
    std::string names;
    for (const quarro::Square square : quarro::allSquares) {
        for (const auto* sprite : sprites) {
            if (sprite->imageFile() != quarro::CHResource::getImage(mark)) continue;
            // Two sprites with the image on one square name it twice.
            if (sprite->position() == board.getRealPoint(square)) names += (names.empty() ? "" : " ") + nameOf(square);
        }
    }
    return names;
}

/// Once everything has come to rest, each piece is seen where the rules have it, facing the player who has it.
inline void expectPiecesInPlace(Device& device) {
    device.skip(1s);
    const auto& board = boardOn(device);
    for (const quarro::CHPiece* piece : device.all<quarro::CHPiece>()) {
        SCOPED_TRACE(piece->imageFile() + " of " + nameOf(piece->getSquare()));
        // A captured piece still names a square, but the board has another piece or none there.
        const bool captured = board.getPieceAt(piece->getSquare()) != piece;
        // Capture swaps the sides: my piece on the board gives true == false, so bottom; once
        // captured, true == true, so it lies at the top with the opponent.
        const bool heldAtTop = (piece->getPieceColor() == board.getMyChessColor()) == captured;
        EXPECT_FLOAT_EQ(piece->scale(), captured ? 0.7F : 1);
        EXPECT_EQ(piece->rotation(), heldAtTop && gameOn(device).getReverseOpponent() ? 180 : 0);
        if (captured) {
            EXPECT_TRUE(heldAtTop ? piece->position().y > 1600 : piece->position().y < 400);
        } else {
            EXPECT_EQ(piece->position(), board.getRealPoint(piece->getSquare()));
        }
    }
}

} // namespace test
