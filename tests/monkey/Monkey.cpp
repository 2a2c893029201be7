/*
 * Drives two linked games with weighted random events, all drawn from one seeded generator. A step
 * picks the current device and one action, which may fall back to another when the screen offers
 * nothing for it. After each step the screen is counted, and at intervals both devices must get
 * back to the top menu. Actions leave a short trail of notes, which is printed if that fails. Any
 * added or reordered random draw changes what a given seed does from there on.
 */
#include "tests/monkey/Monkey.h"

#include <gtest/gtest.h>

#include "engine/widgets/TableView.h"
#include "engine/widgets/TextBox.h"
#include "game/app/kit/ModalLayer.h"
#include "game/app/resources/CHLanguage.h"
#include "game/btplay/BluetoothInterface.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "host/desktop/SignIn.h"
#include "tests/support/Play.h"

namespace test {
namespace {

using namespace quarro;
using engine::TextEdit;

/// What a user might type anywhere: names, addresses, paths, scripts that are not ours, and broken text.
const std::vector<std::string> typings{
    "a",
    "Ann",
    "game 1",
    "bob@example.org",
    "ann@example.org",
    "../../profile",
    "a/b\\c",
    "😀",
    "한국어",
    "Ünïcödé",
    "\xff\xfe",
    "%s%n",
    "'; --",
    "        ",
    "",
    "0123456789012345678901234567890123456789",
};

const std::vector<TextEdit::Kind> keys{TextEdit::Kind::Backspace, TextEdit::Kind::Delete, TextEdit::Kind::Left,
                                       TextEdit::Kind::Right,     TextEdit::Kind::Home,   TextEdit::Kind::End,
                                       TextEdit::Kind::Return};

/// A first text on the node or below it, to say in the trail what was tapped.
std::string captionOf(engine::Node& node) {
    // The node's own text wins, then the children are searched depth first in order. Without any
    // text the caption is empty.
    if (const auto* label = dynamic_cast<engine::Label*>(&node); label && !label->text().empty()) {
        return label->text();
    }
    for (const auto& child : node.children()) {
        if (std::string caption = captionOf(*child); !caption.empty()) return caption;
    }
    return {};
}

// An item in a disabled menu cannot be touched even if it is enabled itself. An item whose parent
// is no menu is judged alone.
bool canTouch(const engine::MenuItem& item) {
    const auto* menu = dynamic_cast<const engine::Menu*>(item.parent());
    return item.isEnabled() && (!menu || menu->isEnabled());
}

} // namespace

Monkey::Monkey(GameServer& server, std::uint64_t seed)
    : server_(server), seed_(seed), random_(seed), ann_(server.port(), "ann@example.org", "Ann"),
      bob_(server.port(), "bob@example.org", "Bob") {
    // The scripted players use the seats' own addresses, so a game they set up on the server
    // belongs to the accounts that the devices sign in with.
    ann_.befriend(bob_);
    seats_[0].name = "Ann";
    seats_[0].email = "ann@example.org";
    seats_[1].name = "Bob";
    seats_[1].email = "bob@example.org";
    for (Seat& seat : seats_) start(seat);
    // Games that the two can open from their slots.
    offerInternetGame();
    offerInternetGame();
}

void Monkey::start(Seat& seat) {
    // Assigning the new game alone would destroy the old one only after the new one was built, and
    // both would be open on one profile.
    seat.app.reset();
    DeviceOptions options = server_.deviceOptions();
    // The seat keeps the folder, so what the game saved outlives the restart.
    options.profile = seat.profile;
    seat.app = std::make_unique<LinkedApp>(std::move(options));
    desktop::serveSignIn(seat.app->host(), seat.email);
    // The Bluetooth name is set by a static call that takes no device, so this seat's engine is
    // asked for just before it. Keep the two together.
    seat.app->engine();
    BluetoothInterface::setBluetoothName(seat.name);
}

// With 2500 events and a check every 1000, the checks come after events 1000, 2000 and 2500.
// `checkEvery` must not be zero. A run that stops early leaves `eventsRun_` below `events`.
void Monkey::run(long events, long checkEvery) {
    for (long event = 1; event <= events; ++event) {
        step();
        noteScreen();
        ++eventsRun_;
        if (testing::Test::HasFailure()) return;
        if (event % checkEvery != 0 && event != events) continue;
        if (!findTheWayOut()) return reportStuck();
    }
}

// One roll of 0 to 999 is compared with rising limits, so an action's share is the gap to the
// limit before it. A roll of 670 passes 420, 580 and 660 and presses a key, which has 40 chances
// in 1000.
void Monkey::step() {
    if (chance(0.08)) {
        current_ = 1 - current_;
        note("to " + seats_[current_].name);
    }
    // An ended game takes no more input, so the restart uses up the whole event.
    if (app().hasEnded()) {
        note("restart");
        ++seats_[current_].restarts;
        start(seats_[current_]);
        return;
    }
    const int roll = std::uniform_int_distribution(0, 999)(random_);
    if (roll < 420) return tapSomething();
    if (roll < 580) return tapBoard();
    if (roll < 660) return typeSomething();
    if (roll < 700) return pressKey();
    if (roll < 750) return moveTables();
    if (roll < 900) return letTimePass();
    if (roll < 940) {
        note("back");
        return app().pressBack();
    }
    if (roll < 960) {
        note("background");
        app().enterBackground();
        // The clock moves by up to ten minutes while the game is in the background, so it returns
        // to a gap in time.
        app().clock().advance(std::chrono::seconds(std::uniform_int_distribution(0, 600)(random_)));
        return app().enterForeground();
    }
    if (roll < 990) {
        const engine::Point point{between(0, 1080), between(0, 1920)};
        note("tap " + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)));
        return app().tap(point);
    }
    if (roll < 995) return linkBoth();
    offerInternetGame();
}

void Monkey::linkBoth() {
    note("both to the Bluetooth setup");
    // The buttons below are looked for from the top menu, so both devices must get there first.
    if (!findTheWayOut()) return reportStuck();
    // Taps the label if it is on the screen and gives the device a moment to react. False means
    // that there was nothing to tap.
    const auto push = [this](Device& device, const std::string& text) {
        const auto* label = device.findLabel(text);
        if (!label) return false;
        note("push \"" + text + "\"");
        device.tap(centreOf(*label));
        device.wait(100ms);
        return true;
    };
    const auto await = [](Device& device, const std::string& text) {
        return device.await([&] { return device.shows(text); });
    };
    Device& host = *seats_[0].app;
    Device& guest = *seats_[1].app;
    for (Seat& seat : seats_) {
        seat.app->engine();
        BluetoothInterface::setBluetoothName(seat.name);
        push(*seat.app, CHLanguage::getText(textRegion::BluetoothGame));
    }
    // A device that is still linked from before shows neither button.
    host.engine();
    if (!push(host, ZemBluetoothManager::getHostText())) return;
    guest.engine();
    if (!push(guest, ZemBluetoothManager::getGuestText())) return;
    // The guest finds the host under the Bluetooth name set above, and the host then waits for the
    // guest's name before it starts.
    if (!await(guest, seats_[0].name)) return note("no host in sight");
    push(guest, seats_[0].name);
    if (!await(host, seats_[1].name)) return note("no guest in sight");
    host.engine();
    push(host, ZemBluetoothManager::getStartText());
    // The next events go to the host, whose settings are now open.
    current_ = 0;
}

void Monkey::tapSomething() {
    Device& device = app();
    // Most taps go to what the frontmost popup offers; a few try what lies behind it.
    const auto* front = chance(0.9) ? frontPopup(device) : nullptr;
    std::vector<engine::Node*> targets;
    for (engine::MenuItem* item : device.all<engine::MenuItem>()) {
        // Without a popup, or in the one case in ten that ignores it, `front` is null and
        // everything on the screen qualifies.
        if (canTouch(*item) && (!front || isInside(item, front))) targets.push_back(item);
    }
    for (engine::TableCell* cell : device.all<engine::TableCell>()) {
        if (!front || isInside(cell, front)) targets.push_back(cell);
    }
    for (engine::TextBox* box : device.all<engine::TextBox>()) {
        if (!front || isInside(box, front)) targets.push_back(box);
    }
    if (targets.empty()) return letTimePass();
    engine::Node* target = pick(targets);
    note("tap \"" + captionOf(*target) + "\"");
    device.tap(centreOf(*target));
}

void Monkey::tapBoard() {
    Device& device = app();
    auto* game = device.find<CHGamePlay>();
    // The board cannot be played behind a popup, so the event goes to an ordinary tap instead.
    if (!game || frontPopup(device)) return tapSomething();
    const CHController& board = game->getController();

    std::vector<engine::Point> dots;
    for (const engine::Sprite* sprite : device.all<engine::Sprite>()) {
        const std::string& file = sprite->imageFile();
        // Target dots are told from other sprites by their image file alone.
        if (file == CHResource::getImage(ResourceImageTag::TargetDot) ||
            file == CHResource::getImage(ResourceImageTag::SpecialTargetDot)) {
            dots.push_back(centreOf(*sprite));
        }
    }
    // Otherwise a piece is chosen even though dots are showing, which covers changing the
    // selection.
    if (!dots.empty() && chance(0.85)) {
        note("move");
        device.tap(pick(dots));
        return;
    }
    std::vector<Square> pieces;
    for (const Square square : allSquares) {
        const CHPiece* piece = board.getPieceAt(square);
        // Pieces of the side to move always qualify, others one time in twenty, so that wrong
        // selections are tried too.
        if (piece && (piece->getPieceColor() == board.getChessPhase() || chance(0.05))) pieces.push_back(square);
    }
    if (pieces.empty()) return tapSomething();
    const Square square = pick(pieces);
    note("select " + nameOf(square));
    device.tap(board.getRealPoint(square));
}

void Monkey::typeSomething() {
    Device& device = app();
    // Text needs a focused box. Without one this event only taps a box, and a later event may type
    // into it.
    if (!device.engine().stage().input().focus()) {
        auto* box = device.find<engine::TextBox>();
        if (!box) return tapSomething();
        note("tap a text box");
        return device.tap(centreOf(*box));
    }
    const std::string& text = pick(typings);
    note("type \"" + text + "\"");
    if (chance(0.5)) return device.paste(text);
    device.type(text);
}

void Monkey::pressKey() {
    if (chance(0.1)) {
        note("compose");
        // Sends unfinished input, as an input method does in the middle of a syllable. The edit
        // goes straight to the engine, so the device is settled afterwards.
        app().engine().edit({TextEdit::Kind::Compose, "ㅎ"});
        return app().settle();
    }
    note("key");
    app().press(pick(keys), std::uniform_int_distribution(1, 3)(random_));
}

void Monkey::moveTables() {
    Device& device = app();
    const auto* table = device.find<engine::TableView>();
    // Without a table the gesture starts at a random point away from the screen's edges.
    const engine::Point from = table ? centreOf(*table) : engine::Point{between(100, 980), between(200, 1700)};
    const float distance = between(-600, 600);
    if (chance(0.5)) {
        note("scroll");
        // The same distance serves both gestures: 300 is a scroll of 3 or a drag of 300.
        return device.scroll(from, distance / 100);
    }
    note("drag");
    device.drag(from, {from.x, from.y + distance});
}

void Monkey::letTimePass() {
    const int roll = std::uniform_int_distribution(0, 99)(random_);
    using Seconds = std::chrono::duration<float>;
    const auto seconds = [this](float low, float high) {
        return std::chrono::duration_cast<engine::Duration>(Seconds(between(low, high)));
    };
    if (roll < 60) {
        note("wait");
        return app().wait(seconds(0.05F, 1.5F));
    }
    if (roll < 90) {
        note("wait long");
        return app().wait(seconds(2, 20));
    }
    note("skip");
    // Rolls 90 to 97 skip between one and thirty minutes, 98 and 99 between one and 26 hours,
    // enough to pass a change of day.
    app().skip(roll < 98 ? seconds(60, 1800) : seconds(3600, 26 * 3600));
}

void Monkey::offerInternetGame() {
    ScriptedPlayer& creator = chance(0.5) ? ann_ : bob_;
    // Comparing addresses makes the guest whichever player did not create the game.
    ScriptedPlayer& guest = &creator == &ann_ ? bob_ : ann_;
    const Answered created = creator.send("create_game", GameSetup{}.params());
    const std::vector<Json> games = created.result()["games"].elements();
    if (created.code() != 0 || games.empty()) return;
    // The last game in the answer is taken as the new one, and its number finds it again in the
    // guest's search.
    const auto game = games.back()["seq"].integer();
    for (const Json& slot : guest.send("search_game", {{"is_ranked_match", false}}).result().elements()) {
        if (slot["seq"].integer() != game) continue;
        // The join sends back both values just as the search gave them.
        guest.send("join_game", {{"seq", slot["seq"]}, {"created_time", slot["created_time"]}});
        note("game offered");
    }
}

void Monkey::noteScreen() {
    Device& device = app();
    if (device.hasEnded()) return;
    const engine::Scene* scene = device.engine().stage().runningScene();
    if (!scene || scene->children().empty()) return;
    const engine::Node& main = *scene->children().front();
    const engine::Node& last = *scene->children().back();
    // `typeid` on a reference gives the node's actual class, so screens are counted by type. The
    // key joins the first child, the last child if it is another node, and the popup in front.
    std::string screen = typeid(main).name();
    if (&last != &main) screen += std::string(" + ") + typeid(last).name();
    if (const auto* front = frontPopup(device)) screen += std::string(" + ") + typeid(*front).name();
    ++seen_[screen];
}

void Monkey::reportStuck() {
    // Both devices are printed, as either may be the one that is stuck or kept waiting.
    ADD_FAILURE() << "No way back to the top menu after " << eventsRun_ << " events of seed " << seed_ << ". Ann shows "
                  << testing::PrintToString(seats_[0].app->texts()) << ", and Bob "
                  << testing::PrintToString(seats_[1].app->texts()) << "\n"
                  << trail();
}

void Monkey::note(std::string event) {
    trail_.push_back(seats_[current_].name + ": " + std::move(event));
    // Keeps the latest 40 notes; the 41st pushes out the oldest.
    if (trail_.size() > 40) trail_.pop_front();
}

std::string Monkey::trail() const {
    std::string text = "The last events:";
    for (const std::string& event : trail_) text += "\n  " + event;
    return text;
}

} // namespace test
