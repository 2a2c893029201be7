#include "game/app/kit/CheckToggle.h"

namespace quarro {
namespace {

Ref<Sprite> checked(ResourceImageTag image) {
    auto sprite = makeSprite(image);
    sprite->place(makeSprite(ResourceImageTag::CheckMark), sprite->size().centre());
    return sprite;
}

} // namespace

CheckToggle::CheckToggle(ResourceImageTag image, const Ref<Label>& caption, MenuCallback callback)
    : ToggleItem(makeSprite(image), checked(image), std::move(callback)), caption_(addCaption(*this, caption, 100)) {}

Ref<CheckToggle> CheckToggle::create(ResourceImageTag image, const Ref<Label>& caption, MenuCallback callback) {
    return make<CheckToggle>(image, caption, std::move(callback));
}

bool ToggleGroup::select(ToggleItem* toggle) {
    if (selected_) selected_->setOn(false);
    toggle->setOn(true);
    return std::exchange(selected_, toggle) != toggle;
}

} // namespace quarro
