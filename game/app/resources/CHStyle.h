#pragma once

namespace quarro {

enum class CHStyle { Classic = 0, Paper = 1, Rabbit = 2 };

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
