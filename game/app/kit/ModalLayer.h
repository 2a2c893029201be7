#pragma once

#include "engine/scene/Layer.h"
#include "game/app/kit/Look.h"

namespace quarro {

/// Dims the whole screen and keeps every touch from what lies behind it.
class ModalLayer : public ColorLayer {
public:
    static constexpr std::uint8_t usualDimming = 120;

    /// `dimming` is the alpha of its black.
    explicit ModalLayer(std::uint8_t dimming = usualDimming);
    static Ref<ModalLayer> create(std::uint8_t dimming = usualDimming) { return make<ModalLayer>(dimming); }

    /// Adds a picture at the centre of the screen.
    Sprite* addPanel(ResourceImageTag image = ResourceImageTag::PopupPanel);
    /// Adds the heading of the popup panel.
    Label* addTitle(textRegion text);

    /// Adds the layer to the running scene, if there is one.
    void showOverScene(Number zOrder);
};

} // namespace quarro
