// The way back to the top menu, as a user who wants to leave would find it.

#include <algorithm>

#include <gtest/gtest.h>

#include "game/app/kit/CHPopup.h"
#include "game/app/shell/CHTopMenu.h"
#include "game/btplay/CHGamePlayBluetooth.h"
#include "game/btplay/setup/BTPopupLayer.h"
#include "game/play/CHColorSelectPopup.h"
#include "game/play/GamePopup.h"
#include "tests/monkey/Monkey.h"

namespace test {
namespace {

using namespace quarro;

/// Enough for the deepest screen: a draw agreed with the peer, the game's exit, the setup screen and a message.
constexpr int mostSteps = 60;
/// How long both devices listen for news from their sockets while neither has anything to tap.
constexpr auto quietTime = std::chrono::milliseconds(50);
constexpr int quietRounds = 3;
constexpr int mostRounds = 100;

bool asks(const CHPopup& popup, std::initializer_list<textRegion> questions) {
    return std::ranges::any_of(questions,
                               [&](textRegion text) { return popup.message() == CHLanguage::getText(text); });
}

} // namespace

bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

engine::Node* frontPopup(Device& device) {
    const auto nodes = device.all<engine::Node>();
    const auto popup = std::find_if(nodes.rbegin(), nodes.rend(), [](engine::Node* node) {
        // The open in-game menu hides the board, and only its own buttons lead on.
        const bool gameMenu =
            dynamic_cast<CHGamePlay*>(node->parent()) && node->tag() == static_cast<int>(GamePopup::Menu);
        return gameMenu || dynamic_cast<ModalLayer*>(node) || dynamic_cast<BTPopupLayer*>(node);
    });
    return popup == nodes.rend() ? nullptr : *popup;
}

bool Monkey::isAtTopMenu(Device& device) {
    return device.find<CHTopMenu>() && !frontPopup(device) && !device.engine().stage().isChangePending();
}

bool Monkey::findTheWayOut() {
    std::array<bool, 2> out{};
    for (int step = 0; step < mostSteps; ++step) {
        bool stepped = false;
        for (std::size_t seat = 0; seat < seats_.size(); ++seat) {
            current_ = seat;
            Device& device = app();
            if (device.hasEnded()) {
                note("restart");
                ++seats_[seat].restarts;
                start(seats_[seat]);
            }
            out[seat] = isAtTopMenu(app());
            if (out[seat]) continue;
            if (stepOut(app())) {
                stepped = true;
            } else {
                app().wait(1s);
            }
        }
        if (out[0] && out[1]) return true;
        if (!stepped && !awaitThePeer()) return false;
    }
    return false;
}

bool Monkey::awaitThePeer() {
    // Neither device has anything to tap. What one waits for comes over a real socket, which may take longer than
    // the frames of a step on a busy machine, and waiting on one device alone leaves the other's news unread. So
    // both first take in what comes, until neither has heard anything for a while.
    for (int quiet = 0, round = 0; quiet < quietRounds && round < mostRounds; ++round) {
        bool came = false;
        for (std::size_t seat = 0; seat < seats_.size(); ++seat) {
            current_ = seat;
            if (!app().hasEnded()) came = app().takeIn(quietTime) || came;
        }
        quiet = came ? 0 : quiet + 1;
        if (came) note("way out: news came");
    }
    for (std::size_t seat = 0; seat < seats_.size(); ++seat) {
        current_ = seat;
        Device& device = app();
        const auto* popup = dynamic_cast<const CHPopup*>(frontPopup(device));
        if (!popup || !asks(*popup, {textRegion::WaitForDrawAnswer, textRegion::WaitForUndoAnswer})) continue;
        note("way out: awaits the peer");
        if (!device.await([&] { return frontPopup(device) != popup; })) return false;
    }
    return true;
}

bool Monkey::stepOut(Device& device) {
    device.engine();
    const engine::Node* front = frontPopup(device);
    const auto inFront = [front](const engine::Node* node) { return !front || isInside(node, front); };
    const auto labels = device.all<engine::Label>();
    const auto tapText = [&](const std::string& text) {
        const auto label = std::find_if(labels.rbegin(), labels.rend(),
                                        [&](const engine::Label* l) { return l->text() == text && inFront(l); });
        if (label == labels.rend()) return false;
        note("way out: \"" + text + "\"");
        device.tap(centreOf(**label));
        device.wait(300ms);
        return true;
    };

    // Before a game between two starts, its settings have no button that leads out, on either device.
    if (dynamic_cast<const CHColorSelectPopup*>(front) && device.find<CHGamePlayBluetooth>()) {
        note("way out: back from the game settings");
        device.callNative("showExitPopup");
        device.wait(300ms);
        return true;
    }
    // A game is left once it is over, and a game between two is over when both agree to a draw.
    if (const auto* popup = dynamic_cast<const CHPopup*>(front); popup && !device.find<CHTopMenu>()) {
        if (asks(*popup, {textRegion::WaitForDrawAnswer})) return false;
        if (asks(*popup, {textRegion::AskQuit, textRegion::AskFinishInDraw, textRegion::AskOfferDraw,
                          textRegion::OpponentOffersDraw}) &&
            tapText(CHLanguage::getText(textRegion::Yes))) {
            return true;
        }
    }
    for (const textRegion word :
         {textRegion::ExitGame, textRegion::Exit, textRegion::Draw, textRegion::Ok, textRegion::Close,
          textRegion::Cancel, textRegion::No, textRegion::Menu, textRegion::More}) {
        if (tapText(CHLanguage::getText(word))) return true;
    }
    // The messages of the network's errors answer in Korean in every language, and the second ends the
    // application. The Bluetooth setup's question answers in English.
    for (const std::string text : {"확인", "종료", "Cancel", "OK"}) {
        if (tapText(text)) return true;
    }

    // The buttons without a text that close a screen or say no.
    const std::vector<std::string> closingPictures{"bluetooth/ap_help_end_btn.png",
                                                   CHResource::getImage(ResourceImageTag::NoButton)};
    auto sprites = device.all<engine::Sprite>();
    std::ranges::reverse(sprites); // Front to back.
    for (const engine::Sprite* sprite : sprites) {
        if (std::ranges::find(closingPictures, sprite->imageFile()) == closingPictures.end()) continue;
        if (!inFront(sprite)) continue;
        note("way out: " + sprite->imageFile());
        device.tap(centreOf(*sprite));
        device.wait(300ms);
        return true;
    }
    return false;
}

} // namespace test
