/*
 * Passes images to `openImage` and text to the one `Typesetter` it owns.
 */
#include "backend/SoftwareGraphics.h"

#include "backend/Images.h"
#include "backend/Typesetter.h"

namespace backend {

SoftwareGraphics::SoftwareGraphics() : typesetter_(std::make_unique<Typesetter>()) {}

// Defined here, where `Typesetter` is complete, as its `unique_ptr` needs to delete it.
SoftwareGraphics::~SoftwareGraphics() = default;

engine::PicturePtr SoftwareGraphics::loadImage(const std::filesystem::path& file) {
    return openImage(file);
}

engine::PicturePtr SoftwareGraphics::layOutText(const std::string& text, const engine::TextStyle& style) {
    return typesetter_->layOut(text, style);
}

} // namespace backend
