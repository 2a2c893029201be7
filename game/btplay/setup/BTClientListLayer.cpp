#include "game/btplay/setup/BTClientListLayer.h"

#include <algorithm>

#include "engine/core/Bidi.h"
#include "engine/widgets/Sprite.h"
#include "game/Util/ZemUtil.h"
#include "game/btplay/BluetoothCode.h"
#include "game/btplay/BluetoothInterface.h"
#include "game/btplay/setup/BTWidgets.h"
#include "game/btplay/setup/BluetoothSetting.h"

namespace quarro {
namespace {

constexpr int tableTag = 2;
constexpr int rowMenuTag = 4;
constexpr int rowButtonTag = 1;
constexpr std::size_t fieldsPerClient = 4;
/// A host and its guest. A longer list is no host's of ours, and each player more would cost the reading of all
/// those before it.
constexpr std::size_t maxPlayers = 2;
/// The names of players that the host has not yet listed.
constexpr Color expectedColor{150, 150, 150};

ZemBluetoothManager& hub() {
    return ZemBluetoothManager::sharedBluetoothManager();
}

const std::string& addressOn(const Node& button) {
    return *button.userObject<std::string>();
}

/// Whether the button removes the guest. Any other closes this device's own link.
bool removesGuest(const Node& button, BTState role) {
    return role == BTState::Host && addressOn(button) != BluetoothInterface::getMyAddress();
}

} // namespace

BTClientListLayer::BTClientListLayer() : table_(addChild(TableView::create({978, 1240}, *this), tableTag, tableTag)) {
    table_->setPosition({51, 350});
    table_->setTouchEnabled(false);
    table_->reloadData();
}

void BTClientListLayer::addClient(std::string name, std::string address, kTagType type, std::string version) {
    // The list travels in a format without escapes, where a separator in a name would shift every field after it.
    // Both devices keep the name as it travels, so that their games name the same players.
    std::ranges::replace(name, BluetoothCode::separator, ' ');
    hub().addClient(std::move(name), std::move(address), type, std::move(version));
    table_->reloadData();
}

void BTClientListLayer::removeClient(std::string_view name, std::string_view address) {
    hub().removeClient(name, address);
    table_->reloadData();
}

void BTClientListLayer::setClientVersion(std::string_view address, std::string version) {
    if (BTClientInfo* client = hub().getClient(address)) client->clientVersion = std::move(version);
    table_->reloadData();
}

void BTClientListLayer::clearList() {
    hub().getClientArray().clear();
    expected_.clear();
    table_->reloadData();
}

void BTClientListLayer::expectPlayers(std::vector<BTClientInfo> players) {
    // As the host will list them.
    for (BTClientInfo& player : players) std::ranges::replace(player.clientName, BluetoothCode::separator, ' ');
    expected_ = std::move(players);
    table_->reloadData();
}

const std::vector<BTClientInfo>& BTClientListLayer::shownPlayers() const {
    const std::vector<BTClientInfo>& players = hub().getClientArray();
    return players.empty() ? expected_ : players;
}

std::string BTClientListLayer::makeCodeClientList() {
    std::string payload;
    for (const BTClientInfo& client : hub().getClientArray()) {
        payload += ZemUtil::format("%s|%s|%d|%s|", client.clientName, client.clientAddress,
                                   static_cast<int>(client.type), client.clientVersion);
    }
    return payload;
}

void BTClientListLayer::readCodeClientList(std::span<const std::string> fields) {
    clearList();
    for (; fields.size() >= fieldsPerClient && hub().getClientArray().size() < maxPlayers;
         fields = fields.subspan(fieldsPerClient)) {
        const bool isGuest = ZemUtil::leadingInteger(fields[2]) == static_cast<int>(kTagType::Guest);
        addClient(fields[0], fields[1], isGuest ? kTagType::Guest : kTagType::Host, fields[3]);
    }
}

int BTClientListLayer::rowCount() const {
    return static_cast<int>(shownPlayers().size());
}

void BTClientListLayer::buildCell(TableCell& cell) {
    cell.addChild(Sprite::create("bluetooth/bluetooth_link_name02.png"), 0, 0)->setPosition({489, 0});

    Label* name = cell.addChild(bt::makeLabel({}, 72), 0, bt::labelTag);
    name->setAnchor(anchors::bottomLeft);
    name->setPosition({70, -80});
    name->setMaxWidth(720);

    Menu* menu = cell.addChild(Menu::create(), rowMenuTag, rowMenuTag);
    menu->setPosition({878, 0});
    menu->addChild(SpriteItem::createWithImage(bt::outButtonImage, [this](MenuItem* button) { banishPressed(button); }),
                   0, rowButtonTag);
}

void BTClientListLayer::fillCell(TableCell& cell, int row) {
    if (cell.children().empty()) buildCell(cell);
    const BTClientInfo& client = shownPlayers()[row];
    auto* name = cell.childByTag<Label>(bt::labelTag);
    name->setText(client.clientName);
    name->setColor(hub().getClientArray().empty() ? expectedColor : colors::white);

    auto* button = cell.childByTag(rowMenuTag)->childByTag<MenuItem>(rowButtonTag);
    button->setUserObject(client.clientAddress);
    const BTState role = BluetoothInterface::getBTState();
    if (role == BTState::None) return;
    bt::offer(*button, role == BTState::Host || client.clientAddress == BluetoothInterface::getMyAddress());
}

void BTClientListLayer::banishPressed(MenuItem* button) {
    const BTState role = BluetoothInterface::getBTState();
    std::string question;
    if (removesGuest(*button, role)) {
        const Node* cell = button->parent()->parent();
        question = ZemBluetoothManager::getBanishText() + bidi::isolate(cell->childByTag<Label>(bt::labelTag)->text());
    } else if (role != BTState::None) {
        question = ZemBluetoothManager::getDisconnectText();
    }
    BTPopupLayer::show(*parent(), this, question, button);
}

void BTClientListLayer::onOK(Node* button) {
    const BTState role = BluetoothInterface::getBTState();
    if (role == BTState::None) return;
    // The guest's row stays until the link reports that it has left.
    if (removesGuest(*button, role)) return BluetoothInterface::banish(addressOn(*button));

    BluetoothInterface::openClose();
    if (auto* screen = dynamic_cast<BluetoothSetting*>(parent())) screen->setNormal();
}

} // namespace quarro
