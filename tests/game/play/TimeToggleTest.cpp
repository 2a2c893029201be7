// The setup popups write each time limit on a stopwatch, in the player's language. Its caption keeps clear of the
// stopwatch's rim and ticks, and of the ring of the check mark while it is chosen.

#include <algorithm>
#include <cmath>

#include "game/app/resources/CHStyle.h"
#include "game/play/CHColorSelectPopup.h"
#include "tests/game/play/Ink.h"
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using namespace quarro;

/// The least room between a caption's ink and anything but the plain face under it.
constexpr int room = 6;

bool sameColor(Color a, Color b) {
    const auto near = [](std::uint8_t first, std::uint8_t second) { return std::abs(first - second) <= 8; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

/// How near the ink comes to a pixel that is not the face, up to `room` and one more.
double clearance(const SDL_Surface& ground, Color face, const std::vector<SDL_Point>& ink) {
    int left = ground.w, top = ground.h, right = 0, bottom = 0;
    for (const SDL_Point pixel : ink) {
        left = std::min(left, pixel.x - room);
        top = std::min(top, pixel.y - room);
        right = std::max(right, pixel.x + room);
        bottom = std::max(bottom, pixel.y + room);
    }
    const int width = right - left + 1;
    std::vector<bool> other(static_cast<std::size_t>(width * (bottom - top + 1)));
    for (int y = std::max(top, 0); y <= std::min(bottom, ground.h - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, ground.w - 1); ++x)
            other[(y - top) * width + x - left] = !sameColor(pixelOf(ground, {x, y}), face);
    }

    int least = (room + 1) * (room + 1); // squared
    for (const SDL_Point pixel : ink) {
        for (int dy = -room; dy <= room; ++dy) {
            for (int dx = -room; dx <= room; ++dx) {
                if (dx * dx + dy * dy < least && other[(pixel.y + dy - top) * width + pixel.x + dx - left])
                    least = dx * dx + dy * dy;
            }
        }
    }
    return std::sqrt(least);
}

/// Each label keeps `room` from anything but the plain ground about its middle, as the screen shows it without
/// the labels.
void expectRoomAround(Device& device, InkMeter& meter, const std::vector<Label*>& labels, std::string_view where) {
    std::vector<std::vector<SDL_Point>> inks;
    for (Label* label : labels) {
        inks.push_back(meter.measure(*label));
        label->setVisible(false);
    }
    const Surface ground = drawnAtFullSize(device);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setVisible(true);
        const Point centre = centreOf(*labels[i]);
        const SDL_Point middle{static_cast<int>(centre.x), ground->h - static_cast<int>(centre.y)};
        EXPECT_GE(clearance(*ground, pixelOf(*ground, middle), inks[i]), room)
            << "\"" << labels[i]->text() << "\" " << where;
    }
}

TEST(TimeToggle, KeepsItsCaptionClearOfTheStopwatchsRimInEveryLanguage) {
    App app;
    InkMeter meter(app.engine().designSize());
    const std::vector<std::function<Ref<CHColorSelectPopup>()>> popups = {
        [] { return CHColorSelectPopup::createForHost(nullptr, "Ann", "Bob"); },
        [] { return CHColorSelectPopup::createForInternet(nullptr, "Ann", "Bob", 2); },
    };

    for (const CHStyle style : everyValueOf<CHStyle>) {
        CHStyleSetting::setStyle(style);
        for (int language = 0; language < languageCount; ++language) {
            CHLanguage::setLanguage(static_cast<lang>(language));
            for (const auto& make : popups) {
                Node* popup = app.engine().stage().runningScene()->addChild(make(), 1);
                app.settle();
                for (const bool chosen : {false, true}) {
                    // The title above the stopwatches keeps clear of them, too.
                    std::vector<Label*> labels{app.findLabel(CHLanguage::getText(textRegion::TimeLimit))};
                    for (CheckToggle* toggle : app.all<CheckToggle>()) {
                        toggle->setOn(chosen);
                        if (!toggle->caption()->text().empty()) labels.push_back(toggle->caption());
                    }
                    ASSERT_NE(labels.front(), nullptr);
                    expectRoomAround(app, meter, labels,
                                     std::string(chosen ? "chosen" : "not chosen") + " in style " +
                                         std::to_string(static_cast<int>(style)));
                }
                popup->removeFromParent();
            }
        }
    }
}

} // namespace
} // namespace test
