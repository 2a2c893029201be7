// Choosing and deleting saved games, and resuming the one that is shown.

#include "engine/Engine.h"
#include "engine/core/Bidi.h"
#include "game/app/bridge/CHCommon.h"
#include "game/btplay/CHGamePlayBluetooth.h"
#include "game/play/CHGamePlayNormal.h"
#include "game/play/review/CHReview.h"

namespace quarro {

void CHReview::openChooser() {
    // The tag lets loadFromInternet and deleteGame find the list again without a stored pointer.
    addChild(CHListPopup::createWithDelegate(this), Popup::Chooser, Popup::Chooser);
}

void CHReview::tell(Popup tag, textRegion text) {
    addChild(CHPopup::createOKPopup(CHLanguage::getText(text), this), tag, tag);
}

// The answer comes later, through onPositiveClick or onNegativeClick, which get the popup itself.
// It is returned so that the caller can attach what the answer will need.
CHPopup* CHReview::ask(Popup tag, std::string_view question) {
    return addChild(CHPopup::createYesNoPopup(question, this), tag, tag);
}

void CHReview::onListItemSelected(CHListPopup* popup, const std::string& name) {
    switch (loadSaveFile(name)) {
    case LoadStatus::Read: popup->removeFromParent(); break;
    // After a failure the list stays open under the message, which has the higher z-order, so
    // another game can be chosen.
    case LoadStatus::Unreadable: tell(Popup::FileUnreadable, textRegion::FileUnreadable); break;
    case LoadStatus::OtherVersion: tell(Popup::OtherVersion, textRegion::FileVersionUnreadable); break;
    }
}

void CHReview::onListCanceled(CHListPopup* popup) {
    popup->removeFromParent();
}

void CHReview::onListItemDeleted(CHListPopup* /*popup*/, const std::string& name) {
    // The name travels with the question as its user object, and onPositiveClick takes it from
    // there.
    ask(Popup::AskDelete, CHLanguage::getText(textRegion::AskDeleteFile) + " - " + bidi::isolate(name))
        ->setUserObject(name);
}

void CHReview::deleteGame(const std::string& name) {
    // The file goes first, and the entry leaves the list only if that worked, so the list does not
    // lose a game that is still stored. The chooser must be open at this point.
    if (!CHCommon::deleteChessfile(name)) return tell(Popup::CannotDelete, textRegion::FileNotDeleted);
    childByTag<CHListPopup>(Popup::Chooser)->deleteSelectedItem();
}

bool CHReview::checkResumeAvailable() const {
    // Null at index -1, which covers both the starting position and a screen with no game loaded.
    const CHSoo* shown = sooAt(currentIndex_);
    return shown && isUndecided(shown->getChessResult());
}

void CHReview::askToResume(Popup tag, textRegion question) {
    if (!checkResumeAvailable()) return tell(Popup::CannotResume, textRegion::CannotResume);
    ask(tag, CHLanguage::getText(question));
}

Array<CHSoo> CHReview::movesShown() const {
    // With currentIndex_ at 4 the range holds the five moves 0 to 4, and the moves after the one
    // shown are left out.
    return copyOfMoves({sooArray_.begin(), sooArray_.begin() + currentIndex_ + 1});
}

void CHReview::resumeOffline() {
    stage().pushScene(CHGamePlayNormal::createSceneWithSoo(movesShown()));
    CHCommon::addTrackerEventResumeOffline();
}

void CHReview::resumeOverBluetooth() {
    stage().pushScene(CHGamePlayBluetooth::createSetupScene(movesShown()));
    CHCommon::addTrackerEventResumeBluetooth();
}

void CHReview::onPositiveClick(CHPopup* popup) {
    switch (popup->tag<Popup>()) {
    case Popup::AskDelete: deleteGame(*popup->userObject<std::string>()); break;
    case Popup::AskResumeOffline: resumeOffline(); break;
    case Popup::AskResumeBluetooth: resumeOverBluetooth(); break;
    // The plain messages need no action beyond being closed.
    default: break;
    }
    // Removal comes last because deleteGame works with a reference to the name that the popup
    // holds.
    popup->removeFromParent();
}

void CHReview::onNegativeClick(CHPopup* popup) {
    popup->removeFromParent();
}

} // namespace quarro
