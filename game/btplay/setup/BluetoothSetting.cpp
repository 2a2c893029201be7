/*
 * Runs the setup screen's visible side: it builds the widgets, picks the state on entry and turns
 * presses into calls on the link. show() alone decides which widgets a state displays, while
 * setNormal(), setServer() and setClient() add the changes to the lists that go with it. The
 * link's events call these same methods, so a state can change without a press. The role and the
 * players live outside the screen, which is why onEnter() works out the state from them.
 */
#include "game/btplay/setup/BluetoothSetting.h"

#include "engine/Engine.h"
#include "engine/widgets/Sprite.h"
#include "game/btplay/setup/BTClientListLayer.h"
#include "game/btplay/setup/BTServerListLayer.h"
#include "game/btplay/setup/BTWidgets.h"

namespace quarro {
namespace {

/// Each is both tag and z-order.
enum class Child { Backdrop, NameFrame, NameBox, Buttons, ServerList, ClientList, Captions };

// Shown on the screen and also listed with the host's own entry, so it travels to the guest in the
// list of players.
constexpr const char* setupVersion = "1.2";
constexpr Point namePosition{540, 1350};

} // namespace

BluetoothSetting::BluetoothSetting(StartFunction start) : startFunction_(std::move(start)) {
    const auto add = [this](const auto& node, Child child, Point position = {}) {
        node->setTag(child);
        return place(node, position, child);
    };
    add(Sprite::create("bluetooth/bluetooth_link_back.png"), Child::Backdrop)->setAnchor(anchors::bottomLeft);
    nameFrame_ = add(Sprite::create("bluetooth/bluetooth_link_name.png"), Child::NameFrame, namePosition);
    namePrompt_ = add(bt::makeLabel(ZemBluetoothManager::getNameText(), 64), Child::Captions, {540, 1500});
    add(bt::makeLabel(std::string("version ") + setupVersion, 64), Child::Captions, {160, 1770})
        ->setAnchor(anchors::left);
    buildButtons(*add(Menu::create(), Child::Buttons));
    serverList_ = add(BTServerListLayer::create(), Child::ServerList);
    clientList_ = add(BTClientListLayer::create(), Child::ClientList);

    helpLabel_ = place(bt::makeLabel(ZemBluetoothManager::getHelpText(), 64), {540, 420});
    helpLabel_->setAnchor(anchors::top);
    helpLabel_->setBox({800, 400}, TextAlign::Centre, VerticalAlign::Top);

    nameBox_ = add(TextBox::create({800, 250}, "bluetooth/bluetooth_link_t.png", 80), Child::NameBox, namePosition);
    nameBox_->setMaxLength(256);
    // Stands in until onTransitionFinished() puts the device's Bluetooth name here.
    nameBox_->setText("AAA");
    nameBox_->setDelegate(this);
    // Must follow the creation of the widgets, since show() uses the lists, buttons, labels and
    // name box without checking for null. onEnter() then chooses the state that fits the link.
    show(State::Normal);
}

void BluetoothSetting::buildButtons(Menu& menu) {
    // One callback serves all four buttons, and menuExecute() tells them apart by tag, so each
    // needs its tag before it can be pressed.
    const MenuCallback pressed = [this](MenuItem* button) { menuPressed(button); };
    const auto addButton = [&](Button tag, const std::string& text, Point position) {
        const auto button = bt::makeButton("bluetooth/bluetooth_link_host_guest_btn.png", text, 96, pressed);
        button->setTag(tag);
        return menu.place(button, position);
    };
    setHostMenuItem(addButton(Button::Host, ZemBluetoothManager::getHostText(), {540, 895}));
    setGuestMenuItem(addButton(Button::Guest, ZemBluetoothManager::getGuestText(), {540, 645}));
    setStartMenuItem(addButton(Button::Start, ZemBluetoothManager::getStartText(), {540, 250}));
    menu.place(SpriteItem::createWithImage("bluetooth/ap_help_end_btn.png", pressed), {980, 1800})
        ->setTag(Button::Back);
}

void BluetoothSetting::onEnter() {
    ZemBluetoothManager& hub = ZemBluetoothManager::sharedBluetoothManager();
    const BTState role = BluetoothInterface::getBTState();
    if (role == BTState::Host) {
        setServer();
    } else if (role == BTState::Guest && !hub.getClientArray().empty()) {
        show(State::LinkedGuest);
    } else {
        setNormal();
    }
    // After the state is set, because setNormal() would empty the list that these changes fill,
    // and before registering, so that the older changes are applied ahead of new events.
    catchUpWithLink();
    hub.registBTObserver(this);
}

void BluetoothSetting::onTransitionFinished() {
    nameBox_->setText(BluetoothInterface::getBluetoothName());
}

void BluetoothSetting::onExit() {
    ZemBluetoothManager& hub = ZemBluetoothManager::sharedBluetoothManager();
    hub.unregistBTObserver(this);
    hub.takeLinkChanges(); // It has heard these already.
}

void BluetoothSetting::onReturn(TextBox& box) {
    BluetoothInterface::setBluetoothName(box.text());
}

void BluetoothSetting::menuPressed(MenuItem* button) {
    bt::bounce(*button, [this, button] { menuExecute(button); });
}

void BluetoothSetting::menuExecute(MenuItem* button) {
    // Another press may have changed the state while this one was still springing back.
    if (!button->isEnabled()) return;
    switch (button->tag<Button>()) {
    case Button::Back: return leave();
    case Button::Host: BluetoothInterface::openHost(); return setServer();
    case Button::Guest: BluetoothInterface::openGuest(); return setClient();
    case Button::Start: return requestStart();
    }
}

void BluetoothSetting::leave() {
    // The host would play the game it is opening with nobody. Without the link it learns that its guest has gone.
    if (answeredStart_) closeLink();
    // Unless it was closed above, the link stays up, and onEnter() can pick it up again when the
    // screen is next opened.
    stage().popScene();
}

// Resets the screen and the hub's players but does not touch the link; closeLink() closes that
// first and then comes here.
void BluetoothSetting::setNormal() {
    answeredStart_ = false;
    // A wait left running would end in giveUpOn(), which opens the guest role again although the
    // player is back at the choice.
    stopAction(hostWaitTag);
    stopAction(pardonTag);
    // Hosts that were passed over may be listed at once in the next search.
    silentHosts_.clear();
    serverList_->clearList();
    clientList_->clearList();
    show(State::Normal);
}

void BluetoothSetting::setServer() {
    show(State::Host);
    // The host lists itself because the text sent to a guest holds just the hub's players. With
    // one guest that makes two entries of four fields each.
    clientList_->addClient(BluetoothInterface::getBluetoothName(), BluetoothInterface::getMyAddress(), kTagType::Host,
                           setupVersion);
}

void BluetoothSetting::setClient() {
    // Leaves the hosts found so far in place, so a guest whose connection failed returns to the
    // remaining ones.
    show(State::Guest);
}

// Sets each of these widgets for the given state whatever came before, so the states can follow
// one another in any order. A new widget that depends on the state needs its line here.
void BluetoothSetting::show(State state) {
    const bool choosing = state == State::Normal;
    const bool listsPlayers = state == State::Host || state == State::LinkedGuest;
    serverList_->setVisible(state == State::Guest);
    clientList_->setVisible(listsPlayers);
    bt::offer(*getHostMenuItem(), choosing);
    bt::offer(*getGuestMenuItem(), choosing);
    bt::offer(*getStartMenuItem(), state == State::Host);
    nameFrame_->setVisible(!listsPlayers);
    // While a guest searches, its name stays in view but grey and locked: in State::Guest both
    // listsPlayers and choosing are false. Once players are listed, the box gives way to them.
    nameBox_->setVisible(!listsPlayers);
    nameBox_->setEnabled(choosing);
    nameBox_->setTextColor(choosing ? colors::white : Color{100, 100, 100});
    namePrompt_->setVisible(choosing);
    helpLabel_->setVisible(choosing);
}

} // namespace quarro
