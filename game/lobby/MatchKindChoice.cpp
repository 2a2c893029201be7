/*
 * Opens a popup with one button for each kind of match and checks, at the tap, whether the player
 * may have a ranked one.
 */
#include "game/lobby/MatchKindChoice.h"

#include "game/app/kit/CHPopup.h"
#include "game/app/kit/WhileOpen.h"
#include "game/net/CHUserInfo.h"
#include "game/net/wire/Protocol.h"

namespace quarro {

void chooseMatchKind(Node* screen, AfterRefusal afterRefusal, std::function<void(bool ranked)> onChosen) {
    const Ref<CHPopup> popup = CHPopup::createCancelPopup("");
    // The popup is held by plain pointer: its own buttons keep this function, and a Ref in it
    // would keep the popup alive for good.
    const auto choose = [popup = popup.get(), afterRefusal,
                         onChosen = whileOpen(screen, std::move(onChosen))](bool ranked, MenuItem*) {
        // A normal match is open to everyone; for a ranked one a playCount equal to
        // gamesBeforeRanked is enough.
        const bool allowed = !ranked || CHUserInfo::current().playCount >= gamesBeforeRanked;
        if (allowed || afterRefusal == AfterRefusal::Closes) popup->removeFromParent();
        if (allowed) return onChosen(ranked);
        CHPopup::simpleOK(CHLanguage::getText(textRegion::RankedNeedsFiveMatches));
    };
    const auto button = [&choose](textRegion caption, bool ranked) {
        // Fixes the kind of match, so that the menu item is the only argument left for the button
        // to pass.
        return ZemMenuItem::createWithCaption(ResourceImageTag::BlankFrame, caption, 56,
                                              std::bind_front(choose, ranked));
    };

    Menu* menu = popup->addChild(Menu::create());
    menu->place(button(textRegion::NormalMatch, false), {540, 1150});
    menu->place(button(textRegion::RankedMatch, true), {540, 850});
    popup->showOverScene(CHPopup::sceneZOrder);
}

} // namespace quarro
