#pragma once

#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "game/app/resources/CHLanguage.h"
#include "game/app/resources/CHResource.h"

/// What every screen is made of, in the current language and style.
namespace quarro {

inline constexpr Size screenSize{1080, 1920};
inline constexpr Point screenCentre = screenSize.centre();

/// A label in the game's font.
Ref<Label> makeLabel(std::string_view text, float fontSize, Color color = CHResource::getTextColor());
Ref<Label> makeLabel(textRegion text, float fontSize, Color color = CHResource::getTextColor());

Ref<Sprite> makeSprite(ResourceImageTag image);

/// A nickname too long for its place is cut short rather than shrunk far, so that it stays readable.
inline constexpr float nickLeastScale = 0.8F;

/// Centres `label` on `face`, and has its text shrink whenever it would not fit there.
Label* addCaption(Node& face, const Ref<Label>& label, Number zOrder = 0);

} // namespace quarro
