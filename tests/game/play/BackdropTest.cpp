// The main backdrop carries words of two colours on the bands above and below the board: the games' red result
// words and the review's white lines. Each must be readable on it, in every style and at the width of its longest
// translation.

#include <cmath>

#include <SDL_image.h>

#include "engine/core/Handle.h"
#include "game/app/resources/CHResource.h"
#include "game/app/resources/CHStyle.h"
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using namespace quarro;

/// The least contrast for normal text.
constexpr double readable = 4.5;

/// A row of text on the backdrop: where it stands, how large and in which colour, and what it may say.
struct Line {
    std::string_view name;
    std::vector<Point> places;
    float fontSize;
    Color color;
    std::vector<textRegion> texts;
};

double luminance(Color color) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double contrast(Color a, Color b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

/// The widest that any of the texts is, in any language.
float widthOf(const Line& line) {
    float widest = 0;
    for (int language = 0; language < languageCount; ++language) {
        CHLanguage::setLanguage(static_cast<lang>(language));
        for (const textRegion text : line.texts)
            widest = std::max(widest, makeLabel(text, line.fontSize, line.color)->size().width);
    }
    return widest;
}

TEST(Backdrop, CarriesEachResultWordAndReviewLineOnAGroundOfItsOwn) {
    App app;
    const std::vector<Line> lines = {
        {"result word",
         {bottomResult, topResult},
         80,
         colors::red,
         {textRegion::Check, textRegion::Checkmate, textRegion::Stalemate, textRegion::TimeOut,
          textRegion::DrawAgreement}},
        {"review result",
         {{540, 1547}},
         48,
         colors::white,
         {textRegion::BlackInCheck, textRegion::WhiteInCheck, textRegion::WhiteWinsCheckmate,
          textRegion::BlackWinsCheckmate, textRegion::WhiteWinsTimeout, textRegion::BlackWinsTimeout,
          textRegion::DrawStalemate, textRegion::DrawThreefold, textRegion::DrawFiftyMove, textRegion::DrawAgreement}},
    };
    // The date of saving is digits only; this is its widest.
    const float date = makeLabel("2088-08-28 08:08:08", 48, colors::white)->size().width;

    for (const CHStyle style : {CHStyle::Classic, CHStyle::Paper, CHStyle::Rabbit}) {
        CHStyleSetting::setStyle(style);
        const std::string file = CHResource::getImage(ResourceImageTag::BoardBackground);
        const engine::Handle<SDL_Surface, SDL_FreeSurface> loaded(IMG_Load((sourceFolder() / "assets" / file).c_str()));
        ASSERT_TRUE(loaded) << file;
        const engine::Handle<SDL_Surface, SDL_FreeSurface> backdrop(
            SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
        const auto pixel = [&](int x, int y) {
            const auto* p = static_cast<const std::uint8_t*>(backdrop->pixels) + y * backdrop->pitch + x * 3;
            return Color{p[0], p[1], p[2]};
        };

        auto checked = lines;
        checked.push_back({"review date", {{540, 517}}, 48, colors::white, {}});
        for (const Line& line : checked) {
            const float width = line.texts.empty() ? date : widthOf(line);
            for (const Point place : line.places) {
                // The ink of a line keeps within its font size about its middle; only the tips of a few
                // descenders and accents reach further.
                const int left = static_cast<int>(place.x - width / 2);
                const int right = static_cast<int>(place.x + width / 2);
                const int top = static_cast<int>(1920 - place.y - line.fontSize / 2);
                const int bottom = static_cast<int>(1920 - place.y + line.fontSize / 2);
                double least = 21;
                for (int y = top; y <= bottom; ++y) {
                    for (int x = left; x <= right; ++x) least = std::min(least, contrast(line.color, pixel(x, y)));
                }
                EXPECT_GE(least, readable)
                    << file << ": the " << line.name << " at " << place.y << ", " << right - left << " wide";
            }
        }
    }
}

} // namespace
} // namespace test
