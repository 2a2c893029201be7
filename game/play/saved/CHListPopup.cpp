/*
 * Shows the names of the saved games and turns three buttons into calls of the delegate. The
 * folder is read once, during construction; after that only the rows in memory change. A deletion
 * therefore takes two steps outside menuPressed: the file's and the row's.
 */
#include "game/play/saved/CHListPopup.h"

#include "game/app/bridge/CHCommon.h"
#include "game/app/kit/Buttons.h"

namespace quarro {
namespace {

// menuPressed reads these values back from the tag of the pressed button.
enum class Button { Open = 0, Delete = 1, Cancel = 2 };

} // namespace

CHListPopup::CHListPopup(CHListPopupDelegate* delegate) : delegate_(delegate) {
    addPanel();
    addTitle(textRegion::Review);
    fileList_ = addChild(SelectionList::create());
    loadData();

    const auto button = [this](textRegion text) {
        return ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, text, 54,
                                              std::bind_front(&CHListPopup::menuPressed, this));
    };
    Menu& menu = *addChild(Menu::create());
    addButton(menu, button(textRegion::Open), {250, 560}, Button::Open);
    addButton(menu, button(textRegion::Delete), {540, 560}, Button::Delete);
    addButton(menu, button(textRegion::Cancel), {830, 560}, Button::Cancel);
}

void CHListPopup::loadData() {
    std::vector<std::string> names;
    CHCommon::searchChessFile(names);
    fileList_->setRows(std::move(names));
}

void CHListPopup::deleteSelectedItem() {
    if (fileList_->selectedIndex() == SelectionList::noSelection) return;
    std::vector<std::string> names = fileList_->rows();
    names.erase(names.begin() + fileList_->selectedIndex());
    fileList_->setRows(std::move(names));
}

void CHListPopup::menuPressed(MenuItem* button) {
    // Without a delegate no button does anything, not even Cancel.
    if (!delegate_) return;
    const auto pressed = button->tag<Button>();
    // Cancel comes before the test for a selection, so it also works on an empty list.
    if (pressed == Button::Cancel) return delegate_->onListCanceled(this);
    if (fileList_->selectedIndex() == SelectionList::noSelection) return;

    // A copy, because the delegate may call deleteSelectedItem, which replaces the rows, while it
    // still uses the name.
    const std::string name = fileList_->rows()[fileList_->selectedIndex()];
    if (pressed == Button::Open) return delegate_->onListItemSelected(this, name);
    delegate_->onListItemDeleted(this, name);
}

} // namespace quarro
