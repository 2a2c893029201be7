#pragma once

#include "game/app/kit/Buttons.h"
#include "game/app/kit/ModalLayer.h"

namespace quarro {

/// Steps through the languages by their own names. Nothing changes before OK, which rebuilds the top menu.
class CHLanguagePopup : public ModalLayer {
public:
    CHLanguagePopup();
    static Ref<CHLanguagePopup> create() { return make<CHLanguagePopup>(); }

private:
    Ref<ZemMenuItem> makeButton(std::string_view caption, ResourceImageTag image = ResourceImageTag::SmallButton);
    Ref<Layer> createThanksLayer();

    void menuPressed(MenuItem* button);
    void step(int distance);
    void refreshSelectedLabel();
    void showThanks(bool shown);

    lang language_ = CHLanguage::getLanguage();
    Menu* menu_;
    Label* nameLabel_;
    Layer* thanksPage_;
};

} // namespace quarro
