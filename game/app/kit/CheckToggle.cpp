/*
 * Builds a toggle whose two faces show the same picture, the second with a check mark on it, and
 * lets a group keep one such toggle on at a time.
 */
#include "game/app/kit/CheckToggle.h"

namespace quarro {
namespace {

Ref<Sprite> checked(ResourceImageTag image, const Ref<Sprite>& mark) {
    auto sprite = makeSprite(image);
    sprite->place(mark, sprite->size().centre());
    return sprite;
}

} // namespace

// Makes the mark up front, so that the private constructor can both put it on the face and
// remember it.
CheckToggle::CheckToggle(ResourceImageTag image, const Ref<Label>& caption, MenuCallback callback)
    : CheckToggle(image, makeSprite(ResourceImageTag::CheckMark), caption, std::move(callback)) {}

CheckToggle::CheckToggle(ResourceImageTag image, const Ref<Sprite>& mark, const Ref<Label>& caption,
                         MenuCallback callback)
    : ToggleItem(makeSprite(image), checked(image, mark), std::move(callback)), mark_(mark.get()),
      caption_(addCaption(*this, caption, 100)) {}

void CheckToggle::freeze() {
    quarro::freeze(*this);
    // Must follow the general freeze, to restore full opacity to the mark afterwards.
    mark_->setOpacity(255);
}

Ref<CheckToggle> CheckToggle::create(ResourceImageTag image, const Ref<Label>& caption, MenuCallback callback) {
    return make<CheckToggle>(image, caption, std::move(callback));
}

// Switching off comes first, so that pressing the selected toggle again leaves it on. Selecting A,
// A, B returns true, false, true.
bool ToggleGroup::select(ToggleItem* toggle) {
    if (selected_) selected_->setOn(false);
    toggle->setOn(true);
    return std::exchange(selected_, toggle) != toggle;
}

} // namespace quarro
