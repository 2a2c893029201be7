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
    Ref<CheckToggle> createToggleMenuItem(std::string_view text, float fontSize, std::string font);

    static void menuPressed(MenuItem* button);
    /// A toggle was pressed.
    void languageStyle(MenuItem* toggle);

    ToggleGroup toggles_;
};

} // namespace quarro
