#pragma once

#include "game/app/kit/Buttons.h"
#include "game/app/kit/ModalLayer.h"

namespace quarro {

struct CHMenuInfo {
    std::string name;
    MenuCallback action;
};

/// A column of choices above a Cancel button. Any press closes it.
class CHMenuPopup : public ModalLayer {
public:
    CHMenuPopup();
    static Ref<CHMenuPopup> create() { return make<CHMenuPopup>(); }
    /// Shows an empty menu above everything in the running scene.
    static Ref<CHMenuPopup> createAndshow();

    /// Adds an entry below the others. Returns this popup.
    CHMenuPopup* addMenu(std::string name, MenuCallback action);
    void refreshMenuItem();

private:
    Layer* container_;
    std::vector<CHMenuInfo> entries_;
};

} // namespace quarro
