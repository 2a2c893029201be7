/*
 * Holds the current style in one shared object and its number in the settings under one key.
 */
#include "game/app/resources/CHStyle.h"

#include "engine/Engine.h"
#include "game/Util/Prelude.h"

namespace quarro {
namespace {

constexpr std::string_view settingKey = "style";
constexpr CHStyle defaultStyle = CHStyle::Paper;

struct CurrentStyle {
    CHStyle style = defaultStyle;
};

} // namespace

CHStyle CHStyleSetting::getStyle() {
    return shared<CurrentStyle>().style;
}

void CHStyleSetting::setStyle(CHStyle style) {
    shared<CurrentStyle>().style = style;
    settings().setInteger(settingKey, static_cast<int>(style));
}

CHStyle CHStyleSetting::initStyle() {
    const int stored = settings().getInteger(settingKey, static_cast<int>(defaultStyle));
    // With three styles, a stored 3 or -1 gives paper. Unchecked, it would index past the tables
    // of styles.
    const bool known = stored >= 0 && stored < styleCount;
    return shared<CurrentStyle>().style = known ? static_cast<CHStyle>(stored) : defaultStyle;
}

} // namespace quarro
