#pragma once

#include <pango/pangocairo.h>

#include "engine/core/Handle.h"
#include "engine/platform/Graphics.h"

namespace backend {

/// Shapes, wraps and draws text in any script, falling back from font to font.
class Typesetter {
public:
    Typesetter();

    engine::PicturePtr layOut(const std::string& text, const engine::TextStyle& style) const;

private:
    engine::Handle<PangoContext, g_object_unref> context_;
};

} // namespace backend
