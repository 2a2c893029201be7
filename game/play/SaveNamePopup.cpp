/*
 * Sets up the popup that asks for a file name, then cleans and judges the text as it changes. The
 * functions keep no state of their own; the popup holds the text and the message.
 */
#include "game/play/SaveNamePopup.h"

#include <algorithm>

#include "engine/core/Bidi.h"
#include "game/app/bridge/CHCommon.h"
#include "game/play/SaveName.h"

namespace quarro {

Ref<CHInputPopup> createSaveNamePopup(CHInputPopupDelegate* delegate) {
    auto popup = CHInputPopup::createWithDelegate(delegate);
    popup->setTitle(CHLanguage::getText(textRegion::InputFileName));
    popup->setMaxBytes(longestSaveName);
    popup->setEditBoxText({});
    popup->setMessage({});
    return popup;
}

void checkSaveName(CHInputPopup& popup, std::string_view text) {
    std::string name(text);
    std::string message;
    if (const auto refused = std::ranges::find_if(text, isForbiddenInSaveName); refused != text.end()) {
        // The message names the first refused letter, though the next step erases them all. The
        // brackets make a string first, since a char plus a literal would only shift a pointer.
        message = *refused + (" - " + CHLanguage::getText(textRegion::LetterNotAvailable)) + '\n';
        std::erase_if(name, isForbiddenInSaveName);
        popup.setEditBoxText(name);
    }
    // Looks up the cleaned name, so both messages can appear together, one per line.
    if (CHCommon::isExistChessFile(name)) {
        message += bidi::isolate(name) + " - " + CHLanguage::getText(textRegion::FileExists);
    }
    popup.setMessage(message);
}

void concludeSaving(CHInputPopup& popup, bool saved) {
    if (saved) return popup.removeFromParent();
    popup.setMessage(CHLanguage::getText(textRegion::FileNotSaved));
    popup.focusEditBox();
}

} // namespace quarro
