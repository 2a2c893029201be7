#pragma once

#include "engine/widgets/Menu.h"
#include "game/app/kit/Buttons.h"
#include "game/app/kit/Look.h"

namespace quarro {

/// A picture with a caption. While it is on, it carries the check mark.
class CheckToggle : public ToggleItem {
public:
    CheckToggle(ResourceImageTag image, const Ref<Label>& caption, MenuCallback callback);
    static Ref<CheckToggle> create(ResourceImageTag image, const Ref<Label>& caption, MenuCallback callback);

    Label* caption() const { return caption_; }
    /// As `quarro::freeze` does, except that the check mark stays plain: it shows the choice that holds.
    void freeze();

private:
    CheckToggle(ResourceImageTag image, const Ref<Sprite>& mark, const Ref<Label>& caption, MenuCallback callback);

    Sprite* mark_;
    Label* caption_;
};

/// Keeps exactly one of several toggles on. It does not own them.
class ToggleGroup {
public:
    /// Switches `toggle` on and the one selected so far off; call it for a toggle that has been pressed, too.
    /// False when it was the selected one already.
    bool select(ToggleItem* toggle);

private:
    ToggleItem* selected_ = nullptr;
};

} // namespace quarro
