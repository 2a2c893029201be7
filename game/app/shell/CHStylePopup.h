#pragma once

#include "game/app/kit/CheckToggle.h"
#include "game/app/kit/ModalLayer.h"
#include "game/app/resources/CHStyle.h"

namespace quarro {

/// Offers the three styles. A choice is stored at once; OK rebuilds the top menu in it.
class CHStylePopup : public ModalLayer, public CHStyleSetting {
public:
    CHStylePopup();
    static Ref<CHStylePopup> create() { return make<CHStylePopup>(); }

private:
    Ref<CheckToggle> createToggleMenuItem(CHStyle style, std::string_view pawnFile);
    void languageStyle(CHStyle style, ToggleItem* toggle);

    ToggleGroup toggles_;
};

} // namespace quarro
