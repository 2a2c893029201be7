/*
 * Draws an image over the node's whole size, either plainly with an opacity or as a nine-patch,
 * and gets the picture from the active engine when the file is set.
 */
#include "engine/widgets/Sprite.h"

#include "engine/Engine.h"
#include "engine/scene/Painter.h"

namespace engine {

Ref<Sprite> Sprite::create(std::string_view file) {
    auto sprite = make<Sprite>();
    sprite->setImage(file);
    return sprite;
}

bool Sprite::setImage(std::string_view file) {
    if (Engine* engine = Engine::active()) {
        const PicturePtr picture = engine->image(file);
        if (!picture) return false;
        change(picture_, picture);
        setSize(picture->size());
    }
    file_ = file;
    return true;
}

void Sprite::draw(Painter& painter) const {
    if (picture_) painter.draw(picture_, {{}, size()}, colors::white.withAlpha(opacity_));
}

Ref<NinePatch> NinePatch::create(std::string_view file, Size size) {
    auto patch = make<NinePatch>();
    patch->setImage(file);
    // This must follow setImage, which sets the size to the picture's own.
    patch->setSize(size);
    return patch;
}

void NinePatch::draw(Painter& painter) const {
    if (picture()) painter.drawNinePatch(picture(), {{}, size()});
}

} // namespace engine
