/*
 * Puts a title, a `SelectionList` and two buttons on a panel, and hands the marked index to a
 * callback on confirmation. The list keeps the selection itself, so the popup only reads it at the
 * moment of the press.
 */
#include "game/app/kit/CHTextListPopup.h"

#include "game/app/kit/Buttons.h"

namespace quarro {

// A dimming of 0 adds no darkness of its own to what lies beneath, though touches are still
// swallowed.
CHTextListPopup::CHTextListPopup(std::vector<std::string> rows, Handler onPicked) : ModalLayer(/*dimming=*/0) {
    addPanel();
    title_ = addTitle(textRegion::Review);
    SelectionList* list = addChild(SelectionList::create());
    list->setRows(std::move(rows));

    const auto confirm = [this, list, onPicked = std::move(onPicked)](MenuItem*) {
        // Runs before the removal, while the list is still a child of the popup.
        if (onPicked) onPicked(list->selectedIndex());
        removeFromParent();
    };
    const auto cancel = [this](MenuItem*) { removeFromParent(); };

    constexpr auto image = ResourceImageTag::SmallButton;
    Menu* menu = addChild(Menu::create());
    yesCaption_ =
        menu->place(ZemMenuItem::createWithCaption(image, textRegion::Open, 54, confirm), {250, 560})->caption();
    menu->place(ZemMenuItem::createWithCaption(image, textRegion::Cancel, 54, cancel), {830, 560});
}

Ref<CHTextListPopup> CHTextListPopup::createWithData(std::vector<std::string> rows, Handler onPicked) {
    return make<CHTextListPopup>(std::move(rows), std::move(onPicked));
}

} // namespace quarro
