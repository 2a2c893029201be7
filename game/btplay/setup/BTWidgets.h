#pragma once

#include "engine/widgets/Label.h"
#include "engine/widgets/Menu.h"
#include "game/Util/Prelude.h"

/// What the setup screens are made of. They have one look of their own, in every style.
namespace quarro::bt {

inline constexpr std::string_view outButtonImage = "bluetooth/bluetooth_link_outbtn.png";

/// The buttons' labels carry this tag, and so do the names in the lists' rows.
inline constexpr int labelTag = 1;

Ref<Label> makeLabel(std::string_view text, float fontSize, Color color = colors::white);

/// A picture button with a black text on it.
Ref<MenuItem> makeButton(std::string_view image, std::string_view text, float fontSize, MenuCallback callback);

/// Makes the node spring back from a press, and then calls `action`.
void bounce(Node& node, std::function<void()> action);

/// Shows and enables a button, or hides and disables it.
void offer(MenuItem& button, bool offered);

} // namespace quarro::bt
