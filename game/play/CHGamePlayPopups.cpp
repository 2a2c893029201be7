// The questions and messages of a game, and what their buttons do.

#include "engine/Engine.h"
#include "game/play/CHGamePlay.h"

namespace quarro {

/// There is never more than one popup with a tag.
void CHGamePlay::showPopup(GamePopup tag, const Ref<Node>& popup) {
    closePopup(tag);
    addChild(popup, zOrderOf(tag), tag);
}

void CHGamePlay::ask(GamePopup tag, std::string_view question) {
    showPopup(tag, CHPopup::createYesNoPopup(question, this));
}

// Takes callbacks instead of this object as listener, so the answer does not pass through
// onPositiveClick. No merely closes the popup.
void CHGamePlay::confirm(std::string_view question, std::function<void()> onYes) {
    const auto yes = [onYes = std::move(onYes)](CHPopup* popup) {
        popup->removeFromParent();
        onYes();
    };
    showPopup(GamePopup::Confirmation, CHPopup::createYesNoPopup(question, yes, &CHPopup::removeFromParent));
}

void CHGamePlay::showResult(GamePopup tag, textRegion text) {
    showPopup(tag, CHPopup::createOKPopup(CHLanguage::getText(text), this));
}

// Picks the play popup with the lowest tag value, whatever order they were opened in, or null if
// none is open.
Node* CHGamePlay::getCurrentPopup() const {
    Node* lowest = nullptr;
    for (const auto& child : children()) {
        if (isPlayPopup(child->tag<GamePopup>()) && (!lowest || child->tag() < lowest->tag())) lowest = child.get();
    }
    return lowest;
}

// The return value tells whether the question was still open. externalCancelUndo and
// externalCancelDraw refuse only then, so a request already answered gets no second answer.
bool CHGamePlay::closePopup(GamePopup tag) {
    Node* popup = childByTag(tag);
    if (popup) popup->removeFromParent();
    return popup != nullptr;
}

// Searches afresh after each removal, because removing a child changes the list being searched.
void CHGamePlay::closePlayPopups() {
    while (Node* popup = getCurrentPopup()) popup->removeFromParent();
}

void CHGamePlay::onPositiveClick(CHPopup* popup) {
    const auto tag = popup->tag<GamePopup>();
    // This handler removes the popup itself, so it has to branch off before the common removal.
    if (tag == GamePopup::PeerOffersDraw) return onResponseDrawPopupYesClicked(popup);

    popup->removeFromParent();
    switch (tag) {
    case GamePopup::ThreefoldClaim:
    case GamePopup::FiftyMoveClaim: return answerClaim(tag, true);
    case GamePopup::AskPeerForUndo: return requestUndoFromPeer();
    case GamePopup::PeerAsksForUndo: return answerUndoRequest(true);
    // The waiting popup's cancel button arrives here as a positive click, and so it withdraws the
    // request.
    case GamePopup::AwaitUndoAnswer: return withdraw(undoRequest_, PeerMessage::CancelUndo);
    case GamePopup::AskDraw: return drawFunc();
    case GamePopup::AwaitDrawAnswer: return withdraw(drawRequest_, PeerMessage::CancelDraw);
    case GamePopup::AskQuit:
    case GamePopup::TimeOut:
    case GamePopup::Stalemate: return stage().popScene();
    default: return;
    }
}

void CHGamePlay::onNegativeClick(CHPopup* popup) {
    popup->removeFromParent();
    switch (const auto tag = popup->tag<GamePopup>()) {
    case GamePopup::ThreefoldClaim:
    // Declining runs the end of the turn again, which may ask about the other claim before the
    // turn passes.
    case GamePopup::FiftyMoveClaim: return answerClaim(tag, false);
    case GamePopup::PeerAsksForUndo: return answerUndoRequest(false);
    // The peer is waiting, so a No must be sent; declining AskDraw or AskQuit only closes the
    // popup.
    case GamePopup::PeerOffersDraw: return sendToPeer(PeerMessage::RefuseDraw);
    default: return;
    }
}

} // namespace quarro
