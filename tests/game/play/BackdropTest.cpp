// The main backdrop carries words of two colours on the bands above and below the board: the games' red result
// words and the review's white lines, and the clocks on the mats beyond. Each must be readable on it, in every
// style and language, wherever its ink reaches.

#include <cmath>

#include <SDL_image.h>

#include "backend/SoftwareCanvas.h"
#include "engine/core/Handle.h"
#include "engine/scene/Painter.h"
#include "game/app/resources/CHResource.h"
#include "game/app/resources/CHStyle.h"
#include "game/play/ClockDisplay.h"
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using namespace quarro;

/// The least contrast for normal text.
constexpr double readable = 4.5;
constexpr float upsideDown = 180;

/// A place of a row of text, turned over for a player across the board.
struct Place {
    Point point;
    float rotation = 0;
};

/// A row of text on the backdrop: where it stands, how large and in which colour, and what it may say.
struct Line {
    std::string_view name;
    std::vector<Place> places;
    float fontSize;
    Color color;
    std::vector<textRegion> texts;
};

/// The pixels of the screen that a text touches at all, as the game draws it.
struct Ink {
    std::string what;
    Color color;
    std::vector<SDL_Point> pixels;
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

using Surface = engine::Handle<SDL_Surface, SDL_FreeSurface>;

/// Draws a label alone, white on black, on a screen of one pixel to the unit: whatever is not black is its ink,
/// the faintest edge of a descender or an accent included.
class InkMeter {
public:
    explicit InkMeter(Size screen)
        : screen_{{}, screen},
          surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(screen.width), static_cast<int>(screen.height),
                                                  32, SDL_PIXELFORMAT_RGB888)),
          canvas_(*surface_, screen) {}

    std::vector<SDL_Point> measure(const Ref<Label>& label, Place place) {
        label->setColor(colors::white);
        label->setPosition(place.point);
        label->setRotation(place.rotation);
        Frame frame{{.area = screen_, .color = colors::black, .clip = screen_}};
        std::ranges::move(Painter::record(*label, screen_), std::back_inserter(frame));
        canvas_.paint(frame, std::array{screen_});

        std::vector<SDL_Point> pixels;
        for (int y = 0; y < surface_->h; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(surface_->pixels) + y * surface_->pitch / 4;
            for (int x = 0; x < surface_->w; ++x) {
                if ((row[x] & 0xffffff) != 0) pixels.push_back({x, y});
            }
        }
        return pixels;
    }

private:
    Rect screen_;
    Surface surface_;
    backend::SoftwareCanvas canvas_;
};

TEST(Backdrop, CarriesEachResultWordAndReviewLineOnAGroundOfItsOwn) {
    App app;
    const std::vector<Line> lines = {
        {"result word",
         {{bottomResult}, {topResult}, {topResult, upsideDown}},
         80,
         colors::red,
         {textRegion::Check, textRegion::Checkmate, textRegion::Stalemate, textRegion::TimeOut,
          textRegion::DrawAgreement}},
        {"review result",
         {{{540, 1547}}},
         48,
         colors::white,
         {textRegion::BlackInCheck, textRegion::WhiteInCheck, textRegion::WhiteWinsCheckmate,
          textRegion::BlackWinsCheckmate, textRegion::WhiteWinsTimeout, textRegion::BlackWinsTimeout,
          textRegion::DrawStalemate, textRegion::DrawThreefold, textRegion::DrawFiftyMove, textRegion::DrawAgreement}},
    };

    InkMeter meter(app.engine().designSize());
    std::vector<Ink> inks;
    for (int language = 0; language < languageCount; ++language) {
        CHLanguage::setLanguage(static_cast<lang>(language));
        for (const Line& line : lines) {
            for (const textRegion text : line.texts) {
                const std::string& words = CHLanguage::getText(text);
                for (const Place place : line.places) {
                    std::string what = "the " + std::string(line.name) + " \"" + words + "\" at " +
                                       std::to_string(static_cast<int>(place.point.y));
                    if (place.rotation != 0) what += " upside down";
                    inks.push_back({what, line.color, meter.measure(makeLabel(words, line.fontSize), place)});
                }
            }
        }
    }
    // The date of saving and the clocks are digits only: the widest of them. The clocks must keep off the bands.
    inks.push_back(
        {"the review date", colors::white, meter.measure(makeLabel("2088-08-28 08:08:08", 48), {{540, 517}})});
    for (const Place clock : {Place{bottomClock}, Place{topClock, upsideDown}}) {
        inks.push_back({"the clock at " + std::to_string(static_cast<int>(clock.point.y)), CHResource::getTextColor(),
                        meter.measure(createMainClockLabel("808:08"), clock)});
    }

    for (const CHStyle style : {CHStyle::Classic, CHStyle::Paper, CHStyle::Rabbit}) {
        CHStyleSetting::setStyle(style);
        const std::string file = CHResource::getImage(ResourceImageTag::BoardBackground);
        const Surface loaded(IMG_Load((sourceFolder() / "assets" / file).c_str()));
        ASSERT_TRUE(loaded) << file;
        const Surface backdrop(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
        const auto ground = [&](SDL_Point at) {
            const auto* p = static_cast<const std::uint8_t*>(backdrop->pixels) + at.y * backdrop->pitch + at.x * 3;
            return Color{p[0], p[1], p[2]};
        };

        for (const Ink& ink : inks) {
            ASSERT_FALSE(ink.pixels.empty()) << ink.what;
            double least = 21;
            SDL_Point worst{};
            for (const SDL_Point pixel : ink.pixels) {
                if (const double c = contrast(ink.color, ground(pixel)); c < least) {
                    least = c;
                    worst = pixel;
                }
            }
            EXPECT_GE(least, readable) << file << ": " << ink.what << ", at x " << worst.x << ", y " << worst.y
                                       << " from the top";
        }
    }
}

} // namespace
} // namespace test
