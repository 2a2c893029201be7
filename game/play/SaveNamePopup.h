#pragma once

#include "game/app/kit/CHInputPopup.h"

/// Asking for the name of a saved game. The popup's delegate does the saving, and calls these on the way.
namespace quarro {

/// An empty box under its title. The caller adds it to a screen.
Ref<CHInputPopup> createSaveNamePopup(CHInputPopupDelegate* delegate);

/// For every change of the text: takes out what no name may hold and says so, and warns of a name that is taken.
void checkSaveName(CHInputPopup& popup, std::string_view text);

/// Closes the popup if the game was saved. If not, the popup says so and stays for another try.
void concludeSaving(CHInputPopup& popup, bool saved);

} // namespace quarro
