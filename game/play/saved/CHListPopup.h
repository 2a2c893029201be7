#pragma once

#include "engine/widgets/Menu.h"
#include "game/app/kit/ModalLayer.h"
#include "game/app/kit/SelectionList.h"

namespace quarro {

class CHListPopup;

class CHListPopupDelegate {
public:
    /// Open was pressed for the game of that name.
    virtual void onListItemSelected(CHListPopup* popup, const std::string& name) = 0;
    virtual void onListCanceled(CHListPopup* popup) = 0;
    /// Delete was pressed for the game of that name.
    virtual void onListItemDeleted(CHListPopup* popup, const std::string& name) = 0;

protected:
    ~CHListPopupDelegate() = default;
};

/// The list of saved games. It only reports its buttons: its delegate opens, deletes, and removes the popup.
class CHListPopup : public ModalLayer {
public:
    explicit CHListPopup(CHListPopupDelegate* delegate);
    static Ref<CHListPopup> create() { return createWithDelegate(nullptr); }
    static Ref<CHListPopup> createWithDelegate(CHListPopupDelegate* delegate) { return make<CHListPopup>(delegate); }

    /// Drops the selected row, if any, but not its file.
    void deleteSelectedItem();

private:
    void loadData();
    void menuPressed(MenuItem* button);

    CHListPopupDelegate* delegate_;
    SelectionList* fileList_;
};

} // namespace quarro
