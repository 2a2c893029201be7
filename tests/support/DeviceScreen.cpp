// What a user sees of a device: its visible nodes, its texts and its picture.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "backend/SoftwareCanvas.h"
#include "engine/core/Handle.h"
#include "tests/support/Device.h"

namespace test {
namespace {

using namespace engine;

// Half the design space each way, which is enough to read every text.
constexpr int screenshotWidth = 540;
constexpr int screenshotHeight = 960;

// Puts a parent before its children, which gives the back-to-front order that `find` and
// `findLabel` rely on. An invisible node hides everything below it: if A holds an invisible B with
// a child C, and a visible D, the result is A, D.
void collectVisible(Node& node, std::vector<Node*>& found) {
    if (!node.isVisible()) return;
    found.push_back(&node);
    for (const auto& child : node.children()) collectVisible(*child, found);
}

} // namespace

std::vector<Node*> Device::visibleNodes() {
    std::vector<Node*> found;
    // Between scenes there may be none running, and then nothing is visible.
    if (Scene* scene = engine().stage().runningScene()) collectVisible(*scene, found);
    return found;
}

Label* Device::findLabel(std::string_view text) {
    const auto labels = all<Label>();
    // Searches from the back of the list, so of two labels with the same text the frontmost wins.
    // The whole text must match.
    const auto label = std::find_if(labels.rbegin(), labels.rend(), [text](Label* l) { return l->text() == text; });
    return label == labels.rend() ? nullptr : *label;
}

std::vector<std::string> Device::texts() {
    std::vector<std::string> found;
    for (const Label* label : all<Label>()) {
        if (!label->text().empty()) found.push_back(label->text());
    }
    return found;
}

void Device::screenshot(const std::filesystem::path& file) {
    const Handle<SDL_Surface, SDL_FreeSurface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, screenshotWidth, screenshotHeight, 32, SDL_PIXELFORMAT_RGB888));
    backend::SoftwareCanvas canvas(*surface, engine().designSize());
    // No frame is run and no time passes here, so the picture shows the state that the last action
    // left.
    engine().invalidate();
    engine().draw(canvas);
    EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << SDL_GetError();
}

Point centreOf(const Node& node) {
    // The centre is first taken in the node's own coordinates. For a size of 100 x 40 that is (50,
    // 20), which a plain shift by (200, 300) turns into (250, 320).
    return node.toDesignSpace().apply(node.size().centre());
}

} // namespace test
