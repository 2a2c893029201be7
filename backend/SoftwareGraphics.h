#pragma once

#include "engine/platform/Graphics.h"

namespace backend {

class Typesetter;

/// Images and text for a `SoftwareCanvas`. It needs no window.
class SoftwareGraphics : public engine::Graphics {
public:
    /// The fonts load in the background from here on, so make it early.
    SoftwareGraphics();
    ~SoftwareGraphics() override;

    engine::PicturePtr loadImage(const std::filesystem::path& file) override;
    engine::PicturePtr layOutText(const std::string& text, const engine::TextStyle& style) override;

private:
    std::unique_ptr<Typesetter> typesetter_;
};

} // namespace backend
