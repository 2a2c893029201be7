/*
 * Tests how scenes change, how nodes are placed and removed, and how actions run over time. Nodes
 * and callbacks write into the fixture's log, and takeLog() empties it, so a check sees what
 * happened since the one before. Time moves on by wait(), whose lengths are chosen to stop just
 * before or right at the moment an action is due.
 */
#include "tests/engine/BareDevice.h"

namespace test {
namespace {

using namespace engine::actions;
using Scenes = BareDevice;
using Actions = BareDevice;

/// Logs its life on the stage.
class Witness final : public Node {
public:
    Witness(std::string name, std::vector<std::string>& entries) : entries_(entries) { setName(std::move(name)); }

    std::function<void()> whenEntered;

private:
    void onEnter() override {
        entries_.push_back(name() + " enters");
        // The callback is taken out before it is called, so it runs on the first entry alone.
        if (whenEntered) std::exchange(whenEntered, {})();
    }
    void onTransitionFinished() override { entries_.push_back(name() + " settles"); }
    void onExit() override { entries_.push_back(name() + " exits"); }

    // Refers to the fixture's log, which is declared before the device and the scene and so
    // outlives them when the fixture is destroyed.
    std::vector<std::string>& entries_;
};

TEST_F(Scenes, PlaceNodesByAnchorAndLayersByCorner) {
    auto* layer = scene->place(ColorLayer::create(colors::red, {400, 200}), {100, 100});
    auto* child = layer->place(Node::create(), {400, 100});
    EXPECT_EQ(centreOf(*child), (Point{500, 200}));

    // The layer turns about its centre, (300, 200). The child lies 200 to the right of that, which
    // the scale makes 100 and the clockwise quarter turn points downwards, hence (300, 100).
    layer->setRotation(90);
    layer->setScale(0.5F);
    EXPECT_EQ(centreOf(*layer), (Point{300, 200}));
    EXPECT_EQ(centreOf(*child), (Point{300, 100})) << "what was on the right is now below";
}

TEST_F(Scenes, FindTheFirstDirectChildByTag) {
    // The tag 7 sits on a grandchild, which the search must not reach. The node between has no tag
    // and must not be found under 0 either.
    scene->addChild(Node::create())->addChild(Node::create(), 0, 7);
    EXPECT_EQ(scene->childByTag(0), nullptr);
    EXPECT_EQ(scene->childByTag(7), nullptr);

    const Node* first = scene->addChild(Node::create(), 0, 7);
    scene->addChild(Node::create(), 0, 7);
    EXPECT_EQ(scene->childByTag(7), first);
}

TEST_F(Scenes, ChangeAtTheNextFrameAndHoldEventsBackUntilThen) {
    scene->addChild(make<Witness>("below", entries));
    const auto above = make<Witness>("above", entries);
    // Adds a child while its parent is still entering. The log below shows that the child enters
    // once and settles before its parent.
    above->whenEntered = [&] {
        EXPECT_EQ(stage().runningScene(), above->parent());
        above->addChild(make<Witness>("late", entries));
    };
    // Drops what was logged while the nodes were set up.
    takeLog();

    device.engine().post([&] { stage().pushScene(Scene::create(above, "above")); });
    device.engine().post(note("event"));
    // This frame runs the push, which merely requests the change. The next one swaps the scenes
    // and then delivers the event that waited behind it.
    device.engine().runFrame();
    EXPECT_THAT(takeLog(), IsEmpty());
    device.engine().runFrame();
    EXPECT_THAT(takeLog(),
                ElementsAre("below exits", "above enters", "late enters", "late settles", "above settles", "event"));

    stage().popScene();
    // holds() already reflects the pop, although the exits are logged only once the change is
    // carried out.
    EXPECT_FALSE(stage().holds(*above));
    EXPECT_TRUE(stage().holds(*scene));
    device.settle();
    EXPECT_THAT(takeLog(), ElementsAre("late exits", "above exits", "below enters", "below settles"));

    // Popping the last scene ends the program.
    stage().popScene();
    device.settle();
    EXPECT_TRUE(device.hasEnded());
}

TEST_F(Scenes, KeepARemovedNodeUntilTheFrameEnds) {
    Node* popup = scene->addChild(Layer::create());
    const Weak<Node> watched = popup;
    // The text is too long to be kept inside the string object, so reading it after the removal
    // touches heap memory that the callback owns. The popup, and the button with its callback,
    // must last until then.
    addButton(*popup, {500, 500}, [this, popup, text = std::string(100, 'x')](MenuItem*) {
        popup->removeFromParent();
        entries.push_back(text + popup->name());
    });
    device.tap({500, 500});
    EXPECT_EQ(takeLog().size(), 1U);
    EXPECT_EQ(watched.get(), nullptr);
}

TEST_F(Actions, RunInSequenceAndSideBySide) {
    Node* node = scene->addChild(Node::create());
    // From 350 to 10 degrees the short way is 20 degrees forwards, so halfway, after 100 of 200
    // ms, the rotation is 0.
    node->setRotation(350);
    node->runAction(
        sequence(together(moveTo(400ms, {100, 0}, Ease::SineInOut), scaleTo(200ms, 2)), call(note("done"))));
    node->runAction(rotateTo(200ms, 10));

    device.wait(100ms);
    // A quarter of the time has passed, and the sine ease gives (1 - cos 45°) / 2, or about 0.1464
    // of the 100 units.
    EXPECT_NEAR(node->position().x, 14.64, 0.01);
    EXPECT_FLOAT_EQ(node->scale(), 1.5F);
    EXPECT_FLOAT_EQ(node->rotation(), 0);
    // Now at 399 ms. The call waits for the longer of the two actions side by side, the move of
    // 400 ms.
    device.wait(299ms);
    EXPECT_THAT(takeLog(), IsEmpty());
    device.wait(1ms);
    EXPECT_THAT(takeLog(), ElementsAre("done"));
    EXPECT_EQ(node->position(), (Point{100, 0}));
}

TEST_F(Actions, LoseTheirTrailingCallWhenStopped) {
    Node* node = scene->addChild(Node::create());
    node->runAction(sequence(delay(1s), call(note("stopped by tag"))), 5);
    node->runAction(sequence(delay(1s), call(note("kept"))));
    // Removing the node stops its actions, even the sequence that is just running, so the last
    // call is not reached.
    node->runAction(sequence(delay(2s), call([node] { node->removeFromParent(); }), call(note("stopped from within"))));
    node->stopAction(5);
    device.wait(3s);
    EXPECT_THAT(takeLog(), ElementsAre("kept"));
}

TEST_F(Actions, SurviveAMoveToAnotherParent) {
    Node* node = scene->addChild(Node::create());
    Node* other = scene->addChild(Node::create());
    // The Ref keeps the node alive while it changes parents from within its own action.
    node->runAction(sequence(call([=] { other->addChild(Ref(node)); }), delay(1s), call(note("done"))));
    device.wait(1s);
    EXPECT_EQ(node->parent(), other);
    EXPECT_THAT(takeLog(), ElementsAre("done"));
}

TEST_F(Actions, PauseWhileCoveredOrInTheBackground) {
    scene->runAction(repeatForever(sequence(delay(30s), call(note("tick")))));
    device.wait(10s);
    EXPECT_EQ(device.engine().idleTime(), 20s) << "a host may sleep through a delay";

    stage().pushScene(Scene::create());
    device.wait(1min);
    stage().popScene();
    device.enterBackground();
    device.wait(1min);
    device.enterForeground();
    // Makes 29 s of running time with the first 10, as the minutes spent covered and in the
    // background do not count. The next 31 s bring it to 60, enough for ticks at 30 and 60.
    device.wait(19s);
    EXPECT_THAT(takeLog(), IsEmpty());
    device.wait(31s);
    EXPECT_THAT(takeLog(), ElementsAre("tick", "tick"));
}

} // namespace
} // namespace test
