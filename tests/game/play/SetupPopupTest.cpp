/*
 * Drives the setup popup in its host, resume and guest forms, and checks what it reports to its
 * owner and how strongly its choices are drawn. The fixture shows a popup in a running app and
 * reads its state back from the nodes on the screen. Strength comes from drawing the screen with
 * and without a node, so a fainter node gives a smaller sum.
 */
#include <cmath>

#include "tests/game/play/Ink.h"
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using namespace quarro;

class Owner : public CHColorSelectPopupDelegate {
public:
    MOCK_METHOD(void, onColorSelected, (bool, int, bool), (override));
    MOCK_METHOD(void, onColorChanged, (bool), (override));
    MOCK_METHOD(void, onNoGuideChanged, (bool), (override));
    MOCK_METHOD(void, onTimeChanged, (int), (override));
    MOCK_METHOD(void, onFriendSelected, (const std::string&), (override));
};

/// How much a node changes of the screen under it, added up over its pixels.
double strengthOf(Device& device, Node& node) {
    const Surface with = drawnAtFullSize(device);
    // Hidden for the second drawing and shown again right after it, so the node has to come in
    // visible.
    node.setVisible(false);
    const Surface without = drawnAtFullSize(device);
    node.setVisible(true);
    const Point centre = centreOf(node);
    const Size size = node.size();
    double sum = 0;
    for (int x = static_cast<int>(centre.x - size.width / 2); x < centre.x + size.width / 2; ++x) {
        for (int y = static_cast<int>(centre.y - size.height / 2); y < centre.y + size.height / 2; ++y) {
            // Node coordinates count up from the bottom, surface rows down from the top: y = 0 is
            // row h - 1.
            const SDL_Point pixel{x, with->h - 1 - y};
            const Color a = pixelOf(*with, pixel);
            const Color b = pixelOf(*without, pixel);
            sum += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
        }
    }
    return sum;
}

/// As `strengthOf`, for the check mark of the chosen time limit over the panel alone: the face that it sits on is
/// left out, and stays out.
double markStrengthOf(Device& device) {
    const std::string image = CHResource::getImage(ResourceImageTag::CheckMark);
    std::vector<Sprite*> marks;
    for (Sprite* sprite : device.all<Sprite>()) {
        if (sprite->imageFile() == image) marks.push_back(sprite);
    }
    if (marks.size() != 1) {
        ADD_FAILURE() << marks.size() << " check marks";
        return 0;
    }
    // A fixed choice has a fainter face, which would alter the contrast under the mark. The
    // opacity is not restored, so whatever needs the face has to be measured before this.
    dynamic_cast<Sprite&>(*marks.front()->parent()).setOpacity(0);
    return strengthOf(device, *marks.front());
}

class SetupPopup : public testing::Test {
protected:
    CHColorSelectPopup& show(const Ref<CHColorSelectPopup>& popup) {
        return *app.engine().stage().runningScene()->addChild(popup, 1);
    }

    /// The name above the white mark.
    std::string whitePlayer() {
        const auto* left = nodeAt<Sprite>(app, {270, 810});
        const bool leftIsWhite = left->imageFile() == CHResource::getImage(ResourceImageTag::WhiteSide);
        return textAt(app, {leftIsWhite ? 270.0F : 810.0F, 980});
    }

    /// The four time toggles and the check box.
    std::string switches() {
        std::string states;
        // One character per toggle: `---xx` is time index 3 chosen and the box ticked.
        for (const auto* toggle : app.all<ToggleItem>()) states += toggle->isOn() ? 'x' : '-';
        return states;
    }

    // An unexpected call fails the test. Declared before `app`, the owner is destroyed after it
    // and so outlives the popups that were given its address.
    testing::StrictMock<Owner> owner;
    // Lives as long as the fixture, so the calls a test expects must come in the order written.
    testing::InSequence inOrder;
    App app;
};

TEST_F(SetupPopup, ReportsEachChangeAndThenTheStart) {
    EXPECT_CALL(owner, onColorChanged(false));
    EXPECT_CALL(owner, onTimeChanged(3));
    EXPECT_CALL(owner, onNoGuideChanged(true));
    EXPECT_CALL(owner, onColorSelected(false, 3, true));

    show(CHColorSelectPopup::createForHost(&owner, "Ann", "Bob"));
    EXPECT_EQ(whitePlayer(), "Ann");
    // Leaves the first limit on and has no expected call, so a report of it would fail the strict
    // mock.
    app.tap("15m");
    EXPECT_EQ(switches(), "x----");
    chooseSettings(app, {.white = false, .timeIndex = 3, .noGuide = true});
    EXPECT_EQ(whitePlayer(), "Bob");
    EXPECT_EQ(switches(), "---xx");
    app.tap("OK");
    EXPECT_EQ(app.find<CHColorSelectPopup>(), nullptr);
}

// The request for index 1 must have no effect: both expected calls carry the 2 given at creation.
TEST_F(SetupPopup, AResumedGamesLimitIsFixed) {
    EXPECT_CALL(owner, onTimeChanged(2));
    EXPECT_CALL(owner, onColorSelected(true, 2, false));
    show(CHColorSelectPopup::createForResume(&owner, "Ann", "Bob", 2));
    startGame(app, {.timeIndex = 1});
}

// No call is expected here, so any report to the owner fails the test.
TEST_F(SetupPopup, AGuestOnlyWatches) {
    auto& popup = show(CHColorSelectPopup::createForGuest(&owner, "Host", "Guest"));
    startGame(app, {.white = false, .timeIndex = 1, .noGuide = true});
    EXPECT_EQ(whitePlayer(), "Host");
    EXPECT_EQ(switches(), "x----");

    // Indices run from 0 to 3, so -1 and 4 must be ignored and 2 stays chosen.
    for (const int index : {2, -1, 4}) popup.timeChange(index);
    popup.noGuideChange(true);
    EXPECT_EQ(switches(), "--x-x");
}

// What cannot be changed does not look live: it is drawn faint. The check mark alone stays plain, on the choice
// that holds.
TEST_F(SetupPopup, ChoicesThatCannotBeChangedLookFaint) {
    constexpr int chosen = 2;
    struct Strengths {
        std::vector<double> toggles;
        std::vector<double> captions;
        double mark = 0;
    };
    const auto strengthsIn = [this](const Ref<CHColorSelectPopup>& made) {
        auto& popup = show(made);
        // Brings all three forms to the same choices, whatever limit they were created with, so
        // that their strengths can be compared toggle by toggle.
        popup.timeChange(chosen);
        popup.noGuideChange(true);
        app.settle();
        Strengths found;
        for (ToggleItem* toggle : app.all<ToggleItem>()) found.toggles.push_back(strengthOf(app, *toggle));
        for (CheckToggle* toggle : app.all<CheckToggle>()) {
            if (!toggle->caption()->text().empty()) found.captions.push_back(strengthOf(app, *toggle->caption()));
        }
        found.mark = markStrengthOf(app); // last, as it leaves a face out
        // Has to be gone before the next popup is shown, or both would be on the screen and among
        // the nodes found.
        popup.removeFromParent();
        app.settle();
        return found;
    };
    const Strengths live = strengthsIn(CHColorSelectPopup::createForHost(nullptr, "Ann", "Bob"));
    const Strengths resumed = strengthsIn(CHColorSelectPopup::createForResume(nullptr, "Ann", "Bob", 0));
    const Strengths guest = strengthsIn(CHColorSelectPopup::createForGuest(nullptr, "Ann", "Bob"));
    ASSERT_EQ(live.toggles.size(), 5); // four time limits and the check box
    ASSERT_EQ(live.captions.size(), 3);
    ASSERT_EQ(resumed.toggles.size(), 5);
    ASSERT_EQ(guest.toggles.size(), 5);

    for (const auto& [fixed, name] : {std::pair{&resumed, "resumed"}, {&guest, "guest"}}) {
        SCOPED_TRACE(name);
        for (std::size_t toggle = 0; toggle < 4; ++toggle) {
            // The chosen toggle carries the plain mark, so the upper bound does not apply to it.
            // For a live strength of 1000, the others must lie between 200 and 700.
            if (toggle != chosen) {
                EXPECT_LT(fixed->toggles[toggle], 0.7 * live.toggles[toggle]) << toggle;
            }
            EXPECT_GT(fixed->toggles[toggle], 0.2 * live.toggles[toggle]) << toggle << " is still there to read";
        }
        for (std::size_t caption = 0; caption < 3; ++caption) {
            EXPECT_LT(fixed->captions[caption], 0.7 * live.captions[caption]) << caption;
        }
        EXPECT_DOUBLE_EQ(fixed->mark, live.mark) << "The check mark of the limit in force stays at full strength";
    }
    EXPECT_GT(live.mark, 0);
    // Index 4 is the check box: still live when resuming, faint for a guest.
    EXPECT_DOUBLE_EQ(resumed.toggles[4], live.toggles[4]) << "Legal moves can still be hidden";
    EXPECT_LT(guest.toggles[4], 0.7 * live.toggles[4]);
    EXPECT_GT(guest.toggles[4], 0.2 * live.toggles[4]);
}

} // namespace
} // namespace test
