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
        for (const auto* toggle : app.all<ToggleItem>()) states += toggle->isOn() ? 'x' : '-';
        return states;
    }

    testing::StrictMock<Owner> owner;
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
    app.tap("15m");
    EXPECT_EQ(switches(), "x----");
    chooseSettings(app, {.white = false, .timeIndex = 3, .noGuide = true});
    EXPECT_EQ(whitePlayer(), "Bob");
    EXPECT_EQ(switches(), "---xx");
    app.tap("OK");
    EXPECT_EQ(app.find<CHColorSelectPopup>(), nullptr);
}

TEST_F(SetupPopup, AResumedGamesLimitIsFixed) {
    EXPECT_CALL(owner, onTimeChanged(2));
    EXPECT_CALL(owner, onColorSelected(true, 2, false));
    show(CHColorSelectPopup::createForResume(&owner, "Ann", "Bob", 2));
    startGame(app, {.timeIndex = 1});
}

TEST_F(SetupPopup, AGuestOnlyWatches) {
    auto& popup = show(CHColorSelectPopup::createForGuest(&owner, "Host", "Guest"));
    startGame(app, {.white = false, .timeIndex = 1, .noGuide = true});
    EXPECT_EQ(whitePlayer(), "Host");
    EXPECT_EQ(switches(), "x----");

    for (const int index : {2, -1, 4}) popup.timeChange(index);
    popup.noGuideChange(true);
    EXPECT_EQ(switches(), "--x-x");
}

} // namespace
} // namespace test
