/*
 * Drives a game as a user would, by taps at fixed points or on squares and buttons, and reads the
 * outcome from the game's controller. The longer steps are built from the shorter ones: `play`
 * begins each move, checks that the controller recorded it, lets it end and then promotes. Squares
 * and moves are converted between text and board coordinates here, so `movesOn` gives back the
 * notation that `play` takes.
 */
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include "game/Util/ZemUtil.h"
#include "game/app/resources/CHLanguage.h"
#include "game/play/PieceMotion.h"

namespace test {

using namespace quarro;

namespace {

/// By `PieceType`.
constexpr std::string_view pieceLetters = "prnbqk";

} // namespace

void chooseSettings(Device& device, GameSettings settings) {
    // Only what differs from the popup's opening state is tapped, hence the need for a popup that
    // nobody has touched.
    if (!settings.white) device.tap({540, 810});
    // The choices lie 205 apart: index 1 is tapped at x = 436, index 2 at 641.
    if (settings.timeIndex != 0) device.tap({231 + 205 * static_cast<float>(settings.timeIndex), 1200});
    if (settings.noGuide) device.tap({220, 620});
}

void startGame(Device& device, GameSettings settings) {
    chooseSettings(device, settings);
    device.tap({540, 420});
}

void startOfflineGame(Device& device, GameSettings settings) {
    device.tap({540, 777});
    startGame(device, settings);
}

CHGamePlay& gameOn(Device& device) {
    auto* game = device.find<CHGamePlay>();
    if (!game) throw std::logic_error("No game is on the screen"); // There is nothing that the test could go on with.
    return *game;
}

Square square(std::string_view name) {
    // Columns and rows count from 0, so "e4" becomes column 4, row 3.
    return {name[0] - 'a', name[1] - '1'};
}

std::string nameOf(Square square) {
    return {static_cast<char>('a' + square.column), static_cast<char>('1' + square.row)};
}

void tapSquare(Device& device, std::string_view name) {
    device.tap(boardOn(device).getRealPoint(square(name)));
}

void beginMove(Device& device, std::string_view move) {
    tapSquare(device, move.substr(0, 2));
    tapSquare(device, move.substr(2, 2));
}

void finishMove(Device& device) {
    const CHSoo* last = boardOn(device).getLastSoo();
    // A castling takes two animations, one after the other. With no move on record, one move's
    // time passes.
    device.skip(last && last->getExtra() == CHSooExtra::Castling ? 2 * motion::moveTime : motion::moveTime);
}

void promote(Device& device, PieceType type) {
    const auto* popup = device.find<CHPieceSelectPopup>();
    ASSERT_NE(popup, nullptr) << "No piece is to be chosen";
    // The popup knows its pieces by places of its own, while taps are in design space.
    device.tap(popup->toDesignSpace().apply(CHPieceSelectPopup::placeOf(type)));
}

void play(Device& device, std::string_view moves) {
    for (const std::string& move : ZemUtil::divideToken(moves, " ")) {
        // Taps on a move that the game refuses change nothing on record, so the count tells
        // whether the move was taken.
        const int before = boardOn(device).getSooCount();
        beginMove(device, move);
        ASSERT_EQ(boardOn(device).getSooCount(), before + 1) << move << " was not played";
        finishMove(device);
        // The piece is chosen only after the animation's end. In "e7e8q" the letter at index 4 is
        // q, whose place in `pieceLetters` is 4, the value of its type.
        if (move.size() > 4) promote(device, static_cast<PieceType>(pieceLetters.find(move[4])));
    }
}

void pressInMenu(Device& device, std::string_view button) {
    device.tap(CHLanguage::getText(textRegion::Menu));
    device.tap(button);
}

void saveGame(Device& device, std::string_view name) {
    pressInMenu(device, CHLanguage::getText(textRegion::Save));
    device.tap({540, 1100});
    device.type(name);
    device.tap(CHLanguage::getText(textRegion::SaveFile));
    EXPECT_TRUE(device.shows(CHLanguage::getText(textRegion::FileSaved)));
    device.tap(CHLanguage::getText(textRegion::Ok));
}

std::string movesOn(Device& device) {
    std::string moves;
    for (const auto& soo : boardOn(device).getChessSoo()) {
        if (!moves.empty()) moves += ' ';
        moves += nameOf(soo->getStartPoint()) + nameOf(soo->getEndPoint());
        // Only a promotion adds a fifth letter; castling and en passant are written by their
        // squares alone.
        if (const auto type = promotedType(soo->getExtra())) moves += pieceLetters[static_cast<int>(*type)];
    }
    return moves;
}

chessResult resultOn(Device& device) {
    const CHSoo* last = boardOn(device).getLastSoo();
    return last ? last->getChessResult() : chessResult::None;
}

} // namespace test
