/*
 * Drives the buttons and popups of the kit with simulated touches, keys and scrolling, and checks
 * what they report and whether they close. The fixture puts a button as large as the screen
 * beneath whatever a test opens, and its callbacks write short words to one log. The word "screen"
 * in that log therefore means that a touch got past whatever should have stopped it. Reading the
 * log with takeLog() also empties it, so a check covers only what happened since the previous one.
 */
#include <gmock/gmock.h>

#include "game/app/kit/CHBufferingLayer.h"
#include "game/app/kit/CHInputPopup.h"
#include "game/app/kit/CHMenuPopup.h"
#include "game/app/kit/CHTextListPopup.h"
#include "tests/support/App.h"

namespace test {
namespace {

using namespace quarro;
using testing::ElementsAre;
using testing::IsEmpty;

/// An empty screen that is one large button, so that any touch which gets through is noted.
class Kit : public testing::Test, public CHPopupDelegate, public CHInputPopupDelegate {
protected:
    Kit() {
        auto button = CHMenuItem::create(note("screen"));
        button->setSize(screenSize);
        scene->addChild(Menu::create())->place(button, screenCentre);
        stage().replaceScene(scene);
        // A test may touch the screen at once, so the change of scene has to be over when the
        // constructor returns.
        app.settle();
    }

    std::function<void(Node*)> note(const std::string& entry) {
        // The entry is captured by copy, because the callback runs long after the caller's string
        // may be gone.
        return [this, entry](Node*) { log.push_back(entry); };
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    void onPositiveClick(CHPopup*) override { log.emplace_back("yes"); }
    void onNegativeClick(CHPopup*) override { log.emplace_back("no"); }
    void onInputPositiveClick(CHInputPopup*, const std::string& text) override { log.push_back("save " + text); }
    void onInputNegativeClick(CHInputPopup*) override { log.emplace_back("cancel"); }
    void onInputTextChanged(CHInputPopup* popup, const std::string& text) override {
        // Rewrites the text from inside its own change callback. Typing "a?b" gives "a", then "a?"
        // which becomes "a", then "ab"; this works only if the change is reported after each
        // character.
        if (text.ends_with('?')) popup->setEditBoxText(text.substr(0, text.size() - 1));
    }

    // Declared before the scene, so that it is built before any node is created and destroyed
    // after the fixture's own reference to the scene is dropped.
    App app;
    Ref<Scene> scene = Scene::create();
    std::vector<std::string> log;
};

TEST_F(Kit, AButtonGrowsUnderTheFingerAndReportsOnlyATapThatEndsOnIt) {
    Menu* menu = scene->addChild(Menu::create());
    auto* button = menu->place(ZemMenuItem::create(makeSprite(ResourceImageTag::SmallButton), note("tap")), {500, 500});

    app.touch(TouchPhase::Began, {500, 500});
    app.wait(100ms);
    EXPECT_FLOAT_EQ(button->scale(), 1.2F);
    // Sliding off the button undoes the growth but does not end the touch.
    app.touch(TouchPhase::Moved, {900, 900});
    app.wait(100ms);
    EXPECT_FLOAT_EQ(button->scale(), 1);
    EXPECT_THAT(takeLog(), IsEmpty());

    // Coming back within the same touch presses the button again. The release follows after only
    // 50 ms, when the growth may still be under way, and the scale must be 1 at once, without a
    // wait.
    app.touch(TouchPhase::Moved, {500, 500});
    app.wait(50ms);
    app.touch(TouchPhase::Ended, {500, 500});
    EXPECT_FLOAT_EQ(button->scale(), 1);
    EXPECT_THAT(takeLog(), ElementsAre("tap"));

    app.touch(TouchPhase::Began, {500, 500});
    app.wait(100ms);
    // Switching the button off must cancel the report, yet the release still has to bring back its
    // size.
    button->setEnabled(false);
    app.touch(TouchPhase::Ended, {500, 500});
    app.wait(100ms);
    EXPECT_FLOAT_EQ(button->scale(), 1) << "a button that was switched off while it was held";
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(Kit, ALongCaptionShrinksToFitItsButton) {
    const auto button = ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, textRegion::Ok, 56, nullptr);
    // The text is replaced after the button was made, so the fitting has to happen on each new
    // text and not just at creation.
    button->caption()->setText("A caption far too long for it");
    EXPECT_LT(button->caption()->size().width, button->size().width);
}

TEST_F(Kit, EachKindOfMessagePopupHasItsButtonsAndClosesOrStays) {
    using Texts = std::vector<std::string>;
    // The factories wrapped in added() only return a popup, which the test has to put on the
    // scene. The others in the table show theirs themselves.
    const auto added = [this](const Ref<CHPopup>& popup) { scene->addChild(popup); };
    const auto yes = note("yes");
    const auto no = note("no");
    // One row for each way to make a popup. A lone Cancel button with a delegate reports through
    // onPositiveClick(), hence the "yes" in its row. A missing callback or delegate leads to an
    // empty report, not to a failure.
    const struct {
        std::function<void()> show;
        Texts captions;
        Texts reports; ///< Of each button; empty for none.
        bool closes;
    } kinds[] = {
        {[&] { added(CHPopup::createYesNoPopup("m", this)); }, {"Yes", "No"}, {"yes", "no"}, false},
        {[&] { added(CHPopup::createYesNoPopup("m", yes, nullptr)); }, {"Yes", "No"}, {"yes", ""}, false},
        {[&] { added(CHPopup::createOKPopup("m", this)); }, {"OK"}, {"yes"}, false},
        {[&] { added(CHPopup::createOKPopup("m", nullptr)); }, {"OK"}, {""}, false},
        {[&] { added(CHPopup::createCancelPopup("m", this)); }, {"Cancel"}, {"yes"}, false},
        {[&] { added(CHPopup::createCancelPopup("m")); }, {"Cancel"}, {""}, true},
        {[&] { CHPopup::createErrorRetry("m", yes, no); }, {"재시도", "취소"}, {"yes", "no"}, false},
        {[&] { CHPopup::simpleOK("m"); }, {"확인"}, {""}, true},
        {[&] { CHPopup::createYes("m", yes); }, {"Yes"}, {"yes"}, false},
        {[&] { CHPopup::simpleYes("m", yes); }, {"Yes"}, {"yes"}, true},
        {[&] { CHPopup::simpleYes("m", &CHPopup::removeFromParent); }, {"Yes"}, {""}, true},
        {[&] { CHPopup::simpleYesNo("m", yes, no); }, {"Yes", "No"}, {"yes", "no"}, true},
    };

    for (const auto& kind : kinds) {
        // Names the row by its index in the table when a check fails.
        SCOPED_TRACE(&kind - kinds);
        Texts shown = kind.captions;
        shown.insert(shown.begin(), "m");
        // Each button gets a fresh popup, since pressing the one before may have closed it.
        for (std::size_t button = 0; button < kind.captions.size(); ++button) {
            kind.show();
            EXPECT_EQ(app.texts(), shown);
            // This corner lies outside the popup. If the touch got through, "screen" would stand
            // in the log ahead of the button's report and the comparison would fail.
            app.tap(Point{20, 20});
            app.tap(kind.captions[button]);
            EXPECT_EQ(takeLog(), kind.reports[button].empty() ? Texts{} : Texts{kind.reports[button]});

            auto* popup = app.find<CHPopup>();
            EXPECT_EQ(popup == nullptr, kind.closes);
            // A popup that stays open is removed by hand, or its texts would mix with those of the
            // next one.
            if (popup) popup->removeFromParent();
        }
    }

    // Kept out of the table because its button ends the application.
    CHPopup::createErrorExit("m");
    app.tap("종료");
    EXPECT_TRUE(app.hasEnded());
}

TEST_F(Kit, TheInputPopupReportsAnyTextButTheEmptyOneAndLetsItsOwnerRewriteIt) {
    scene->addChild(CHInputPopup::createWithDelegate(this));
    // The field starts out with "chess", which this press reports. The popup stays open, the five
    // backspaces empty the field, and the second Save reports nothing.
    app.tap("Save");
    app.tap("chess");
    app.press(TextEdit::Kind::Backspace, 5);
    app.tap("Save");
    EXPECT_THAT(takeLog(), ElementsAre("save chess"));

    // The empty field has no text to aim at, so it is tapped by its place.
    app.tap(Point{540, 1100});
    app.type("a?b");
    // The field holds 256 characters: after "ab" there is room for 254 of the 300 pasted ones.
    app.paste(std::string(300, 'c'));
    app.press(TextEdit::Kind::Return);
    app.tap(Point{20, 20});
    app.tap("Save");
    app.tap("Cancel");
    EXPECT_THAT(takeLog(), ElementsAre("save ab" + std::string(254, 'c'), "cancel"));
    // Neither Save nor Cancel closes this popup; that is left to its owner.
    EXPECT_TRUE(app.find<CHInputPopup>());
}

TEST_F(Kit, TheMenuPopupSpreadsItsEntriesAndClosesAfterAnyPress) {
    const auto heights = [this](std::initializer_list<const char*> names) {
        const auto popup = CHMenuPopup::createAndshow();
        for (const char* name : names) popup->addMenu(name, note(name));
        // Heights are read only after the last entry is in, because the spacing depends on how
        // many there are and earlier entries move as more are added.
        std::vector<long> found;
        for (const char* name : names) found.push_back(std::lround(centreOf(*app.findLabel(name)).y));
        return found;
    };

    // Entries spread evenly around a height of about 1080. Three of them lie 240 apart, while six
    // are squeezed to 137 apart.
    EXPECT_THAT(heights({"a", "b", "c", "d", "e", "f"}), ElementsAre(1423, 1286, 1149, 1012, 875, 738));
    // The first menu must be gone before the next one opens, as both have entries named "a", "b"
    // and "c".
    app.tap("Cancel");
    EXPECT_THAT(heights({"a", "b", "c"}), ElementsAre(1320, 1080, 840));
    // Although it is shown later, this popup goes beneath the menu, so the tap on "b" still
    // reaches its entry.
    CHPopup::simpleOK("lies below the menu");
    app.tap("b");
    EXPECT_THAT(takeLog(), ElementsAre("b"));
    EXPECT_FALSE(app.find<CHMenuPopup>());
}

TEST_F(Kit, ThePickersMarkFollowsItsRowAndOnlyYesReportsIt) {
    std::vector<int> picked;
    const auto open = [&] {
        std::vector<std::string> rows(20);
        for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = "row " + std::to_string(row);
        scene->addChild(CHTextListPopup::createWithData(rows, [&](int index) { picked.push_back(index); }));
    };
    // Finds rows by the picture of their mark and reads the text beside it. This relies on the
    // label being the last child of the row, as the cast does not check the type.
    const auto markedRows = [this] {
        std::vector<std::string> rows;
        for (const Sprite* sprite : app.all<Sprite>()) {
            if (sprite->imageFile() != CHResource::getImage(ResourceImageTag::SelectedRow)) continue;
            rows.push_back(static_cast<const Label&>(*sprite->parent()->children().back()).text());
        }
        return rows;
    };

    open();
    app.tap("row 2");
    app.tap("row 0");
    EXPECT_THAT(markedRows(), ElementsAre("row 0"));
    // The marked row leaves the screen, and none of the rows that come into view may show its
    // mark. Scrolling back has to bring the mark back.
    app.scroll(screenCentre, 1500);
    EXPECT_THAT(markedRows(), IsEmpty());
    app.scroll(screenCentre, -1500);
    EXPECT_THAT(markedRows(), ElementsAre("row 0"));
    app.scroll(screenCentre, 1500);
    app.tap("row 11");
    app.tap("Open");

    // Three pickers give two reports: 11 from the first, -1 from the second where no row was
    // chosen, and nothing from the third, which is cancelled despite its choice.
    open();
    app.tap("Open");
    open();
    app.tap("row 1");
    app.tap("Cancel");
    EXPECT_THAT(picked, ElementsAre(11, -1));
    EXPECT_THAT(app.texts(), IsEmpty());
}

TEST_F(Kit, TheBusyOverlayBlocksTheScreenButNotAPopupAndIsNotCounted) {
    // Hiding an overlay that is not shown has to do nothing.
    CHBufferingLayer::hide();
    CHPopup::simpleYes("m", note("popup"));
    CHBufferingLayer::show();
    CHBufferingLayer::show();
    // The popup was shown before the overlay and still takes its tap. It then closes, so the tap
    // at the centre meets the overlay alone and must not reach the screen.
    app.tap("Yes");
    app.tap(screenCentre);
    EXPECT_THAT(takeLog(), ElementsAre("popup"));

    // One hide() undoes both calls of show(); with a count the screen would still be blocked.
    CHBufferingLayer::hide();
    app.tap(screenCentre);
    EXPECT_THAT(takeLog(), ElementsAre("screen"));
}

TEST_F(Kit, TheBusyOverlayCanBeShownAgainAfterItsSceneWasCoveredOrReplaced) {
    CHBufferingLayer::show();
    // The first round covers the scene that holds the overlay, the second replaces the covering
    // scene. Each time show() has to put an overlay on the new scene and not take the old one for
    // still visible.
    for (const auto change : {&Stage::pushScene, &Stage::replaceScene}) {
        (stage().*change)(Scene::create());
        app.settle();
        CHBufferingLayer::show();
        EXPECT_TRUE(app.find<CHBufferingLayer>());
    }

    stage().popScene();
    app.settle();
    // The first scene is back, but without the overlay it had when it was covered.
    EXPECT_FALSE(app.find<CHBufferingLayer>());
    CHBufferingLayer::hide();
}

} // namespace
} // namespace test
