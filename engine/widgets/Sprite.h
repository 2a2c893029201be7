#pragma once

#include "engine/platform/Graphics.h"
#include "engine/scene/Node.h"

namespace engine {

/// An image from the assets, placed by its centre. With no engine running it only remembers the file's name.
class Sprite : public Node {
public:
    Sprite() { setAnchor(anchors::centre); }
    /// A file that cannot be read gives an empty sprite.
    static Ref<Sprite> create(std::string_view file);

    /// Shows another file, at that file's size. False, with nothing changed, when it cannot be read.
    bool setImage(std::string_view file);
    const std::string& imageFile() const { return file_; }

    void setOpacity(std::uint8_t opacity) { change(opacity_, opacity); }

protected:
    void draw(Painter& painter) const override;
    const PicturePtr& picture() const { return picture_; }

private:
    std::string file_;
    PicturePtr picture_;
    std::uint8_t opacity_ = 255;
};

/// An image that takes any size: its corners, a third of it each way, keep their shape.
class NinePatch : public Sprite {
public:
    static Ref<NinePatch> create(std::string_view file, Size size);

protected:
    void draw(Painter& painter) const override;
};

} // namespace engine
