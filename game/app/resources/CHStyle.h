#pragma once

#include "game/Util/EnumTable.h"

namespace quarro {

/// The numbers are stored in the settings, so a new style goes last, before `Count`. Every table of styles
/// (docs/architecture.md lists them) is a `tableOf<CHStyle>` or is walked by a test.
enum class CHStyle { Classic = 0, Paper = 1, Rabbit = 2, Count };

inline constexpr int styleCount = static_cast<int>(countOf<CHStyle>);

/// The style in which new screens and pieces are drawn, and its stored setting. The style chooser derives from this.
class CHStyleSetting {
public:
    /// Paper, until one of the other two has run.
    static CHStyle getStyle();
    /// Makes the style current and stores it.
    static void setStyle(CHStyle style);
    /// Makes the stored style current. With none stored, or an unknown one, that is paper.
    static CHStyle initStyle();
};

} // namespace quarro
