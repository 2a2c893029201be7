#pragma once

#include "engine/platform/Graphics.h"

namespace backend {

/// Null when the file is no image.
engine::PicturePtr openImage(const std::filesystem::path& file);

} // namespace backend
