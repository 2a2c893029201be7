#include "game/Util/ZemUtil.h"
#include "game/btplay/setup/BTClientListLayer.h"
#include "game/btplay/setup/BTServerListLayer.h"
#include "game/btplay/setup/BluetoothSetting.h"

namespace quarro {
namespace {

using Command = kTagBluetoothCommandType;
using Code = kTagBluetoothCode;

/// For how long a guest waits for the players of the host that it picked.
constexpr Duration hostPatience = 5s;
/// For how long it then passes over that host: long enough not to be offered it again at once, and short enough that
/// the host is back on the list soon after its player has opened the setup screen again.
constexpr Duration silencePardon = 10s;

void send(Command command, Code code) {
    BluetoothInterface::sendToAllBTMessage(BluetoothCode::makeCode(command, code));
}

void sendClientList() {
    BluetoothInterface::sendToAllBTMessage(
        BluetoothCode::makeCode(Command::Request, Code::ClientList, BTClientListLayer::makeCodeClientList()));
}

} // namespace

void BluetoothSetting::onDiscoverAvailableServer(const std::string& name, const std::string& address) {
    const auto silent = silentHosts_.find(address);
    if (silent == silentHosts_.end()) return serverList_->addServer(name, address);
    // Kept for the end of the pardon, since a search that keeps finding the host may report it only once.
    if (!silent->second) silent->second = name;
}

void BluetoothSetting::onDiscoverUnAvailableServer(const std::string& address) {
    if (const auto silent = silentHosts_.find(address); silent != silentHosts_.end()) silent->second.reset();
    serverList_->removeServer(address);
}

void BluetoothSetting::onConnectedToServer(const std::string& /*name*/, const std::string& /*address*/) {
    show(State::LinkedGuest);
}

void BluetoothSetting::onConnectedFromClient(const std::string& name, const std::string& address) {
    clientList_->addClient(name, address, kTagType::Guest, BTClientInfo{}.clientVersion);
    sendClientList();
}

void BluetoothSetting::onFailToConnectToServer(const std::string& address) {
    stopAction(hostWaitTag);
    clientList_->expectPlayers({});
    serverList_->removeServer(address);
    setClient();
}

void BluetoothSetting::onDisconnected(const std::string& name, const std::string& address) {
    if (BluetoothInterface::getBTState() != BTState::Guest) {
        clientList_->removeClient(name, address);
        sendClientList();
    } else if (BluetoothInterface::getServerAddress().empty()) {
        closeLink();
    }
}

/// Devices also come and go during a game and under other screens, where nobody keeps the list of players.
void BluetoothSetting::catchUpWithLink() {
    for (const BTLinkChange& change : ZemBluetoothManager::sharedBluetoothManager().takeLinkChanges()) {
        if (change.kind == BTLinkChange::Kind::Joined) {
            onConnectedFromClient(change.name, change.address);
        } else {
            onDisconnected(change.name, change.address);
        }
    }
}

void BluetoothSetting::onRecievedMessage(const std::string& /*name*/, const std::string& /*address*/,
                                         const std::string& message) {
    std::vector<std::string> fields;
    BluetoothCode::divideToken(message, fields);
    if (fields.size() < 2) return;
    const auto command = static_cast<Command>(ZemUtil::leadingInteger(fields[0]).value_or(0));
    const auto code = static_cast<Code>(ZemUtil::leadingInteger(fields[1]).value_or(0));

    // One code is the guest's to send and all others the host's. No device obeys those of its own role.
    const BTState role = BluetoothInterface::getBTState();
    if (command == Command::Answer && code == Code::Ready) {
        if (role != BTState::Guest) onGuestReady();
    } else if (role != BTState::Host) {
        obeyHost(command, code, std::span(fields).subspan(2));
    }
}

void BluetoothSetting::obeyHost(Command command, Code code, std::span<const std::string> payload) {
    if (command == Command::Banish) return closeLink();
    if (code == Code::ClientList) {
        stopAction(hostWaitTag);
        clientList_->readCodeClientList(payload);
    }
    if (code == Code::Ready && command == Command::Request) {
        send(Command::Answer, Code::Ready);
        answeredStart_ = true;
    }
    if (code == Code::Start && startFunction_) startFunction_();
}

void BluetoothSetting::awaitHost(const std::string& name, const std::string& address) {
    clientList_->expectPlayers({
        {.clientName = name, .clientAddress = address, .type = kTagType::Host},
        {.clientName = BluetoothInterface::getBluetoothName(),
         .clientAddress = BluetoothInterface::getMyAddress(),
         .type = kTagType::Guest},
    });
    show(State::LinkedGuest);
    stopAction(hostWaitTag);
    runAction(actions::sequence(actions::delay(hostPatience), actions::call([this, address] { giveUpOn(address); })),
              hostWaitTag);
}

/// A host whose setup screen is closed stays a host: its link may take the guest in, and offers the host to every
/// search, but nobody there answers. So the guest leaves it, looks anew, and passes over its offers for a while.
void BluetoothSetting::giveUpOn(const std::string& address) {
    silentHosts_.insert_or_assign(address, std::nullopt);
    runAction(actions::sequence(actions::delay(silencePardon), actions::call([this, address] { pardon(address); })),
              pardonTag);
    BluetoothInterface::openClose();
    BluetoothInterface::openGuest();
    onFailToConnectToServer(address);
}

void BluetoothSetting::pardon(const std::string& address) {
    const auto silent = silentHosts_.find(address);
    if (silent == silentHosts_.end()) return;
    const std::optional<std::string> offer = std::move(silent->second);
    silentHosts_.erase(silent);
    if (offer) serverList_->addServer(*offer, address);
}

void BluetoothSetting::requestStart() {
    if (startFunction_) send(Command::Request, Code::Ready);
}

void BluetoothSetting::onGuestReady() {
    send(Command::Order, Code::Start);
    if (startFunction_) startFunction_();
    BluetoothInterface::block();
}

void BluetoothSetting::closeLink() {
    BluetoothInterface::openClose();
    setNormal();
}

} // namespace quarro
