#pragma once

#include "game/play/CHGamePlay.h"
#include "tests/support/Device.h"

/// Playing a game of any mode by taps. Moves are written e2e4, e1g1, e7e8q, with blanks between them.
namespace test {

/// What to choose in the setup popup.
struct GameSettings {
    bool white = true; ///< For the player who chooses.
    int timeIndex = 0;
    bool noGuide = false;
};

/// Presses what it takes in a setup popup that is as it was opened, but not the start button.
void chooseSettings(Device& device, GameSettings settings);
/// The same, and then the start button.
void startGame(Device& device, GameSettings settings = {});
/// From the top menu.
void startOfflineGame(Device& device, GameSettings settings = {});

/// The game on the screen, which must be there.
quarro::CHGamePlay& gameOn(Device& device);
inline const quarro::CHController& boardOn(Device& device) {
    return gameOn(device).getController();
}

/// "e4".
quarro::Square square(std::string_view name);
std::string nameOf(quarro::Square square);
void tapSquare(Device& device, std::string_view name);
/// Taps the two squares of a move. No time passes, so the move is in mid-air.
void beginMove(Device& device, std::string_view move);
/// Lets the last move's animation end: half a second, or a whole one for a castling.
void finishMove(Device& device);
void promote(Device& device, quarro::PieceType type);
/// Makes each move, lets it end, and chooses its piece if it names one. A move that is not taken fails the test.
void play(Device& device, std::string_view moves);

/// Opens the menu of the game and presses one of its buttons.
void pressInMenu(Device& device, std::string_view button);
/// Saves the game and acknowledges the message.
void saveGame(Device& device, std::string_view name);

/// The moves so far, written as above.
std::string movesOn(Device& device);
/// The result on the last record. With no move, `None`.
quarro::chessResult resultOn(Device& device);

} // namespace test
