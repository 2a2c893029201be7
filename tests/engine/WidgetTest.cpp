/*
 * Drives nodes, menus, tables, text boxes and particle effects through a simulated device and
 * checks what reaches their callbacks. Taps, drags, typing and waits go in through `device`, and
 * callbacks append words to a log. `takeLog` empties that log, so an expectation covers just what
 * happened since the previous one, and a gesture that must do nothing shows up as a missing entry.
 * The table and text box fixtures are themselves the delegates of the widgets they test.
 */
#include "engine/widgets/ParticleEffect.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TextBox.h"
#include "tests/engine/BareDevice.h"

namespace test {
namespace {

using Touches = BareDevice;
using Particles = BareDevice;

TEST_F(Touches, GoOutInReverseDrawingOrderUntilSwallowed) {
    // Only the end of a touch is logged, so a node that hears a tap adds its name once.
    const auto listen = [this](Node* node, const std::string& name) {
        node->setTouchListener({.began = [](Point) { return true; }, .ended = note(name)});
        return node;
    };
    Node* parent = listen(scene->addChild(Node::create()), "parent");
    listen(parent->addChild(Node::create(), 1), "first in front");
    listen(parent->addChild(Node::create(), -1), "behind");
    listen(parent->addChild(Node::create(), 1), "second in front");
    device.tap({1, 1});
    EXPECT_THAT(takeLog(), ElementsAre("second in front", "first in front", "parent", "behind"));

    // The swallowing child has order 0, so it is drawn after its parent and the child at -1 but
    // before those at 1. Those two still hear the tap; the parent and "behind" no longer do.
    parent->addChild(Node::create())->swallowTouches();
    device.tap({1, 1});
    EXPECT_THAT(takeLog(), ElementsAre("second in front", "first in front"));
}

TEST_F(Touches, PassThroughAMenuExceptOnAVisibleEnabledItem) {
    addButton(*scene, {500, 500}, note("below"));
    Node* holder = scene->addChild(Node::create());
    MenuItem* above = addButton(*holder, {500, 500}, note("above"));

    device.tap({500, 500});
    // The drag begins on the item but ends away from it, and adds no entry for either button: four
    // gestures leave three words.
    device.drag({500, 500}, {500, 900});
    above->setEnabled(false);
    device.tap({500, 500});
    above->setEnabled(true);
    // Hiding the holder is enough to let the tap through, though the item itself is enabled and
    // was never hidden.
    holder->setVisible(false);
    device.tap({500, 500});
    EXPECT_THAT(takeLog(), ElementsAre("above", "below", "below"));
}

TEST_F(Touches, DoNotActivateAnItemThatWasHiddenWhileHeld) {
    MenuItem* item = addButton(*scene, {500, 500}, note("tapped"));
    // The two phases are sent apart to hide the item between them; the release is at the same
    // point, so only the hiding can stop the callback.
    device.touch(TouchPhase::Began, {500, 500});
    item->setVisible(false);
    device.touch(TouchPhase::Ended, {500, 500});
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(Touches, SkipTheSecondPressOfADoubleClickWhereTheFirstOpenedAScreenOrAPopup) {
    // Static, so that the callbacks below can use the points without capturing them.
    static constexpr Point counter{500, 500};
    static constexpr Point opensPopup{500, 800};
    static constexpr Point opensScreen{500, 1100};
    addButton(*scene, counter, note("counted"));
    addButton(*scene, opensPopup, [this](MenuItem*) {
        Node* popup = scene->addChild(Node::create(), 1);
        popup->swallowTouches();
        addButton(*popup, opensPopup, [this, popup](MenuItem*) {
            entries.emplace_back("in the popup");
            // The popup swallows touches, so it must go before the loop reaches the button that
            // opens the next screen.
            popup->removeFromParent();
        });
    });
    const Ref<Scene> next = Scene::create();
    addButton(*next, opensScreen, note("on the next screen"));
    addButton(*scene, opensScreen, [&next](MenuItem*) { stage().pushScene(next); });

    // The plain tap shows that only the second press was skipped: the button that has appeared at
    // the same point answers it. The counter opens nothing, so its double click counts twice and
    // the tap makes three. The screen comes last because it replaces the scene that holds the
    // other buttons.
    for (const Point button : {counter, opensPopup, opensScreen}) {
        device.doubleClick(button);
        device.tap(button);
    }
    EXPECT_THAT(takeLog(), ElementsAre("counted", "counted", "counted", "in the popup", "on the next screen"));
}

TEST_F(Touches, FlipAToggleBeforeItsCallback) {
    const auto look = [] { return ColorLayer::create(colors::red, {100, 100}); };
    const auto report = [this](MenuItem* item) {
        entries.emplace_back(static_cast<ToggleItem*>(item)->isOn() ? "on" : "off");
    };
    ToggleItem* toggle = scene->addChild(Menu::create())->place(ToggleItem::create(look(), look(), report), {500, 500});
    toggle->place(Label::create("caption", 40), {50, 50});

    device.tap("caption");
    device.tap("caption");
    // Setting the state from code calls nothing back, so the next entry is the "off" of the tap
    // that follows.
    toggle->setOn(true);
    device.tap("caption");
    EXPECT_THAT(takeLog(), ElementsAre("on", "off", "off"));
}

/// A table of 400 x 300 at (100, 100), with rows of 100 that each have a button on their right.
class Tables : public BareDevice, public TableDataSource, public TableDelegate {
protected:
    TableView* show(int rows, TableView::Order order) {
        // Set before the table exists, since the table learns its row count from this object.
        rows_ = rows;
        TableView* table = scene->place(TableView::create({400, 300}, *this, this, order), {100, 100});
        table->reloadData();
        return table;
    }

    int rowCount() const override { return rows_; }
    Size rowSize(int) const override { return {400, 100}; }
    void fillCell(TableCell& cell, int) override {
        // A cell that comes back for another row still has its button. `cellsMade` therefore
        // counts new cells only, and the button asks the cell for its row when tapped instead of
        // keeping the row it was made for.
        if (!cell.children().empty()) return;
        ++cellsMade;
        addButton(cell, {300, 50},
                  [this, &cell](MenuItem*) { entries.push_back("button " + std::to_string(cell.row())); });
    }
    void onRowTapped(TableCell& cell) override { entries.push_back("row " + std::to_string(cell.row())); }

    int cellsMade = 0;

private:
    int rows_ = 0;
};

TEST_F(Tables, FillBottomUpFromTheTopOfTheView) {
    show(2, TableView::Order::BottomUp);
    // The view spans y 100 to 400. Row 1 lies at 300 to 400 and row 0 at 200 to 300, so the tap at
    // 150 finds no row. At x 150 the taps miss the buttons, which sit at x 400.
    for (const float y : {350.0F, 250.0F, 150.0F}) device.tap({150, y});
    EXPECT_THAT(takeLog(), ElementsAre("row 1", "row 0"));
}

TEST_F(Tables, ScrollByDragAndWheelAndClipTheirTouches) {
    show(100, TableView::Order::TopDown);
    device.drag({150, 150}, {150, 300});
    EXPECT_THAT(takeLog(), IsEmpty());
    // The drag moved the rows up by 150, so row 1 spans 350 to 450 with its button centred at 400.
    // Both taps are near that centre, but 410 is above the top of the view.
    device.tap({400, 390});
    device.tap({400, 410});
    EXPECT_THAT(takeLog(), ElementsAre("button 1"));

    device.scroll({400, 200}, 1e6);
    device.tap({150, 110});
    EXPECT_THAT(takeLog(), ElementsAre("row 99"));
    // At an offset of 150 the view shows parts of rows 1 to 4, which takes four cells. The jump to
    // the end reuses them.
    EXPECT_EQ(cellsMade, 4);

    Node* modal = scene->addChild(Layer::create());
    modal->swallowTouches();
    // Had the wheel reached the table beneath the layer, row 2 would now be where row 99 is
    // tapped.
    device.scroll({400, 200}, -1e6);
    modal->removeFromParent();
    device.tap({150, 110});
    EXPECT_THAT(takeLog(), ElementsAre("row 99"));
}

class TextBoxes : public BareDevice, public TextBoxDelegate {
protected:
    TextBoxes() { box->setDelegate(this); }
    void onTextChanged(TextBox&, const std::string& text) override { entries.push_back(text); }
    void onReturn(TextBox&) override { entries.emplace_back("return"); }

    TextBox* box = scene->place(TextBox::create({700, 200}, "bluetooth/bluetooth_link_t.png", 80), {540, 960});
};

TEST_F(TextBoxes, CountCharactersAndReportOnlyTheUsersChanges) {
    box->setMaxLength(4);
    box->setText("é");
    device.type("unheard");
    device.tap({540, 960});
    // The line break is dropped, the invalid byte becomes U+FFFD, and the rest is cut at four
    // characters, not bytes, counting the "é" already there. The "x" then finds the box full and
    // reports nothing.
    device.paste("한\n글\xFF too long");
    device.type("x");
    // The caret moves in front of U+FFFD, so Backspace removes "글".
    device.press(TextEdit::Kind::Left);
    device.press(TextEdit::Kind::Backspace);
    device.press(TextEdit::Kind::Return);
    device.type("unheard");
    EXPECT_THAT(takeLog(), ElementsAre("é한글\uFFFD", "é한\uFFFD", "return"));
}

TEST_F(TextBoxes, KeepTheSyllableBeingComposedWhenTheTypingEnds) {
    box->focus();
    device.engine().edit({TextEdit::Kind::Compose, "ㅎ"});
    // The second composition replaces the first. It is drawn, but is neither in `text()` nor
    // reported until the tap outside ends the typing.
    device.engine().edit({TextEdit::Kind::Compose, "한"});
    device.settle();
    EXPECT_TRUE(device.shows("한"));
    EXPECT_EQ(box->text(), "");
    device.tap({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("한", "return"));
}

TEST_F(Particles, RemoveThemselvesWhenTheyHaveFaded) {
    EXPECT_EQ(ParticleEffect::create("image/missing.plist"), nullptr);
    const auto effect = ParticleEffect::create("image/particleSpread.plist");
    ASSERT_NE(effect, nullptr);
    scene->addChild(effect);
    device.wait(100ms);
    EXPECT_TRUE(effect->isOnStage());
    // The effect is asked again after it has left the scene, so the test needs its own hold on it.
    device.wait(10s);
    EXPECT_FALSE(effect->isOnStage());
}

} // namespace
} // namespace test
