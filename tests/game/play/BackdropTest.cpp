// The main backdrop carries words of two colours on the bands above and below the board: the games' red result
// words and the review's white lines, and the clocks on the mats beyond. Each must be readable on it, in every
// style and language, wherever its ink reaches.

#include <SDL_image.h>

#include "game/app/resources/CHResource.h"
#include "game/app/resources/CHStyle.h"
#include "game/play/ClockDisplay.h"
#include "tests/game/play/Ink.h"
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
    const auto inkOf = [&meter](const Ref<Label>& label, Place place) {
        label->setPosition(place.point);
        label->setRotation(place.rotation);
        return meter.measure(*label);
    };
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
                    inks.push_back({what, line.color, inkOf(makeLabel(words, line.fontSize), place)});
                }
            }
        }
    }
    // The date of saving and the clocks are digits only: the widest of them. The clocks must keep off the bands.
    inks.push_back({"the review date", colors::white, inkOf(makeLabel("2088-08-28 08:08:08", 48), {{540, 517}})});
    for (const Place clock : {Place{bottomClock}, Place{topClock, upsideDown}}) {
        inks.push_back({"the clock at " + std::to_string(static_cast<int>(clock.point.y)), CHResource::getTextColor(),
                        inkOf(createMainClockLabel("808:08"), clock)});
    }

    for (const CHStyle style : everyValueOf<CHStyle>) {
        CHStyleSetting::setStyle(style);
        const std::string file = CHResource::getImage(ResourceImageTag::BoardBackground);
        const Surface loaded(IMG_Load((sourceFolder() / "assets" / file).c_str()));
        ASSERT_TRUE(loaded) << file;
        const Surface backdrop(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));

        for (const Ink& ink : inks) {
            ASSERT_FALSE(ink.pixels.empty()) << ink.what;
            double least = 21;
            SDL_Point worst{};
            for (const SDL_Point pixel : ink.pixels) {
                if (const double c = contrast(ink.color, pixelOf(*backdrop, pixel)); c < least) {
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
