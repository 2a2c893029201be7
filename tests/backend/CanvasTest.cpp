#include <map>

#include "backend/SoftwareCanvas.h"
#include "engine/widgets/Sprite.h"
#include "tests/engine/BareDevice.h"

namespace test {
namespace {

using namespace engine::actions;

/// A window's worth of pixels.
struct Screen {
    Screen(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
          canvas(*surface, {1080, 1920}) {}

    std::vector<std::uint32_t> pixels() const {
        const auto* first = static_cast<const std::uint32_t*>(surface->pixels);
        std::vector<std::uint32_t> colors(first, first + surface->w * surface->h);
        for (std::uint32_t& color : colors) color &= 0xFFFFFF;
        return colors;
    }
    std::uint32_t at(int x, int y) const { return pixels()[y * surface->w + x]; }

    Handle<SDL_Surface, SDL_FreeSurface> surface;
    backend::SoftwareCanvas canvas;
};

using Drawing = BareDevice;

TEST_F(Drawing, ShowsTheWholeDesignSpaceBetweenBorders) {
    Node* parent = scene->addChild(ColorLayer::create(colors::white));
    parent->addChild(ColorLayer::create(colors::red, {100, 100}));
    parent->addChild(ColorLayer::create(colors::black, {200, 200}), -1);

    Screen screen(308, 192);
    device.engine().draw(screen.canvas);
    EXPECT_EQ(screen.at(100, 191), 0xFF0000U);
    EXPECT_EQ(screen.at(115, 191), 0xFFFFFFU);
    EXPECT_EQ(screen.at(207, 0), 0xFFFFFFU);
    EXPECT_EQ(screen.at(99, 191), screen.at(208, 0));
    EXPECT_NEAR(screen.canvas.toDesignSpace({110, 182}).x, 100, 0.01);
    EXPECT_NEAR(screen.canvas.toDesignSpace({110, 182}).y, 100, 0.01);
}

TEST_F(Drawing, PaintsOnlyWhatChangedAndMissesNothing) {
    scene->place(Sprite::create("paper/backgroung_main.jpg"), {540, 960});
    scene->place(NinePatch::create("image/paper_pattern.png", {840, 440}), {540, 400});
    Label* label = scene->place(Label::create("Ågy", 80, colors::red), {300, 400});
    Sprite* piece = scene->place(Sprite::create("paper/piece/b_knight.png"), {200, 700});
    Label* damaged = scene->place(Label::create("\xFFgy", 80), {700, 400});

    Screen screen(405, 733);
    EXPECT_TRUE(device.engine().draw(screen.canvas));
    label->setText("Ågy");
    damaged->setText("\xFFgy");
    device.wait(1s);
    EXPECT_FALSE(device.engine().draw(screen.canvas));

    piece->runAction(together(moveTo(200ms, {500, 450}), rotateBy(200ms, 130), scaleTo(200ms, 1.2F)));
    label->runAction(sequence(delay(100ms), call([label] { label->setText("한"); })));
    for (int frame = 0; frame < 10; ++frame) {
        device.skip(20ms);
        EXPECT_TRUE(device.engine().draw(screen.canvas));
        EXPECT_LT(screen.canvas.painted().front().h, 200);
    }

    Screen fresh(405, 733);
    device.engine().invalidate();
    device.engine().draw(fresh.canvas);
    const auto kept = screen.pixels();
    const auto redrawn = fresh.pixels();
    // Resampling may round differently from one clip to the next.
    const auto alike = [](std::uint32_t a, std::uint32_t b) { return std::abs(int(a >> 16) - int(b >> 16)) < 8; };
    EXPECT_TRUE(std::ranges::equal(kept, redrawn, alike));
}

TEST_F(Drawing, SetsTextPlainAndWrapsIt) {
    const Size line = Label::create("x", 50)->size();
    EXPECT_GT(Label::create("<b>x</b>", 50)->size().width, 5 * line.width);
    EXPECT_NEAR(Label::create("x\n한\nবাংলা", 50)->size().height, 3 * line.height, line.height / 4);

    const auto endless = Label::create(std::string(200, 'x'), 50);
    endless->setMaxWidth(300);
    EXPECT_EQ(endless->size().width, 300);
    EXPECT_GE(endless->size().height, line.height / 2) << "cut short rather than shrunk out of sight";
    endless->setMaxWidth(300, 0.8F);
    EXPECT_EQ(endless->size().width, 300);
    EXPECT_GE(endless->size().height, 0.8F * line.height) << "a nickname stays readable";

    Graphics& graphics = device.engine().platform().graphics;
    const Size wrapped =
        graphics.layOutText(std::string(40, 'x'), {.fontSize = 50, .wrapWidth = 10.5F * line.width})->size();
    EXPECT_NEAR(wrapped.height, 4 * line.height, 1);
}

/// Texts in a label of 400 units at most, each drawn alone on a screen of 540 by 960.
class CutShort : public BareDevice {
protected:
    std::vector<std::uint32_t> drawn(const std::string& text) {
        Label* label = scene->place(Label::create(text, 50), {540, 960});
        label->setMaxWidth(400, 1);
        Screen screen(width, height);
        device.engine().invalidate();
        device.engine().draw(screen.canvas);
        label->removeFromParent();
        device.settle();
        return screen.pixels();
    }

    /// Whether the ink at the left and at the right edge is a dot on the line, as of an ellipsis, and not a letter.
    std::pair<bool, bool> dotsAtTheEdges(const std::string& text) {
        const auto pixels = drawn(text);
        const std::uint32_t paper = pixels.front();
        std::map<int, int> topOfColumn;
        int top = height;
        int bottom = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (pixels[y * width + x] == paper) continue;
                topOfColumn.try_emplace(x, y);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        const auto isDot = [&](int columnTop) { return columnTop > (top + bottom) / 2; };
        return {isDot(topOfColumn.begin()->second), isDot(topOfColumn.rbegin()->second)};
    }

    static constexpr int width = 540;
    static constexpr int height = 960;
};

// A name whose marks turn the rest of it still ends in its ellipsis on the right.
TEST_F(CutShort, EndsInAnEllipsisThatNothingInTheTextTurns) {
    const std::string letters(60, 'H');
    // A run of the same letter reads alike both ways.
    EXPECT_TRUE(drawn("AB\u202E" + letters) == drawn("AB\u202D" + letters + "\u202C"));
    EXPECT_TRUE(drawn("AB\u2067\u202E" + letters) == drawn("AB\u202D" + letters + "\u202C"));
}

// A name ends in its ellipsis where its own direction ends: on the left of one written right to left, where a reader
// looks for the rest.
TEST_F(CutShort, EndsWhereTheTextsOwnDirectionEnds) {
    std::string hebrew;
    for (int count = 0; count < 40; ++count) hebrew += "\u05E9";
    EXPECT_EQ(dotsAtTheEdges(std::string(60, 'H')), std::pair(false, true));
    EXPECT_EQ(dotsAtTheEdges(hebrew), std::pair(true, false));
}

} // namespace
} // namespace test
