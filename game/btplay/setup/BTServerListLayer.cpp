/*
 * Keeps the hosts that a guest's search has found and turns a tap on one into a connection. The
 * table reads serverArray_ through rowCount() and fillCell(), so each change to the array ends in
 * a reload. A tap hides the list, and after the bounce menuExecute() hands the host to the setup
 * screen and connects.
 */
#include "game/btplay/setup/BTServerListLayer.h"

#include <algorithm>

#include "engine/widgets/Sprite.h"
#include "game/btplay/BluetoothInterface.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "game/btplay/setup/BTWidgets.h"
#include "game/btplay/setup/BluetoothSetting.h"

namespace quarro {
namespace {

/// Each is both tag and z-order.
enum class Child { Ground = 0, Table = 2, Title = 3, Frame = 4, Buttons = 5 };

} // namespace

BTServerListLayer::BTServerListLayer() {
    const auto add = [this](const auto& node, Child child, Point position) {
        node->setTag(child);
        return place(node, position, child);
    };
    add(bt::makeLabel(ZemBluetoothManager::getSelectServerText(), 80, colors::black), Child::Title, {540, 1080})
        ->setMaxWidth(680);
    add(Menu::create(), Child::Buttons, {})
        ->place(SpriteItem::createWithImage(bt::outButtonImage, [this](MenuItem*) { close(); }), {950, 1080});
    add(ColorLayer::create({80, 80, 80}, {900, 960}), Child::Ground, {90, 160});
    add(Sprite::create("bluetooth/bluetooth_link_server_back02.png"), Child::Frame, {540, 640});
    // The view is 830 high and a row 186, so four rows show whole with part of a fifth.
    table_ = add(TableView::create({866, 830}, *this, this), Child::Table, {90, 170});
}

void BTServerListLayer::addServer(std::string name, std::string address) {
    // Compares addresses and not names, so two hosts that are both called "AAA" get a row each.
    if (std::ranges::find(serverArray_, address, &BTServerInfo::serverAddress) != serverArray_.end()) return;
    serverArray_.push_back({std::move(name), std::move(address)});
    table_->reloadData();
}

void BTServerListLayer::removeServer(std::string_view address) {
    std::erase_if(serverArray_, [address](const BTServerInfo& server) { return server.serverAddress == address; });
    table_->reloadData();
}

void BTServerListLayer::clearList() {
    serverArray_.clear();
    table_->reloadData();
}

void BTServerListLayer::fillCell(TableCell& cell, int row) {
    // A cell that comes back already has its plate and label, so only the text is set anew.
    if (cell.children().empty()) {
        Sprite* plate = cell.addChild(Sprite::create("bluetooth/bluetooth_link_server_name.png"), 0, 0);
        plate->setAnchor(anchors::bottom);
        plate->setPosition({450, 0});
        Label* name = cell.addChild(bt::makeLabel({}, 72), bt::labelTag, bt::labelTag);
        name->setPosition({450, 80});
        name->setMaxWidth(740);
    }
    cell.childByTag<Label>(bt::labelTag)->setText(serverArray_[row].serverName);
}

void BTServerListLayer::onRowTapped(TableCell& cell) {
    setVisible(false);
    bt::bounce(cell, [this, row = cell.row()] { menuExecute(row); });
}

void BTServerListLayer::menuExecute(int row) {
    // The list may shrink during the bounce: if row 2 of three was tapped and one host has gone,
    // rowCount() is 2 and the row no longer exists.
    if (row < rowCount()) {
        // Copies, because a failed connection makes the screen remove the host from serverArray_,
        // and the address is still in use then.
        const auto [name, address] = serverArray_[row];
        // Before connecting, so that the wait is already running when the link reports success or
        // failure. A failure reported earlier would find no wait to stop.
        if (auto* screen = dynamic_cast<BluetoothSetting*>(parent())) screen->awaitHost(name, address);
        return BluetoothInterface::connectToServer(address);
    }
    // The host has gone since the tap, so no event will come to bring the list back.
    setVisible(true);
}

void BTServerListLayer::close() {
    if (auto* screen = dynamic_cast<BluetoothSetting*>(parent())) screen->setNormal();
}

} // namespace quarro
