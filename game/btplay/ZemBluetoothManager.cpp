/*
 * Passes the link's events on to the registered observers and keeps the player list that decides
 * whether another guest may join. An event method calls the observers directly and returns when
 * they are done. Joins and departures are also stored until `takeLinkChanges` empties the store.
 * The events leave the player list alone: it changes through `addClient` and `removeClient`, or
 * through the references that the getters hand out.
 */
#include "game/btplay/ZemBluetoothManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/btplay/BluetoothInterface.h"

namespace quarro {
namespace {

/// A host and its guest.
constexpr std::size_t fullLink = 2;

} // namespace

ZemBluetoothManager& ZemBluetoothManager::sharedBluetoothManager() {
    return shared<ZemBluetoothManager>();
}

void ZemBluetoothManager::registBTObserver(BTObserver* observer) {
    // Null and repeated registrations are ignored, so an observer hears an event once and one call
    // to `unregistBTObserver` removes it.
    if (observer && std::ranges::find(observers_, observer) == observers_.end()) observers_.push_back(observer);
}

void ZemBluetoothManager::unregistBTObserver(BTObserver* observer) {
    std::erase(observers_, observer);
}

// The event is a pointer to a `BTObserver` member. The loop goes by index and reads the size each
// round because a registration may move the vector's storage, which would invalidate iterators.
template <class Event, class... Texts> void ZemBluetoothManager::tellObservers(Event event, const Texts&... texts) {
    // NOLINTNEXTLINE(modernize-loop-convert): an observer may register another, which then hears this event too.
    for (std::size_t index = 0; index < observers_.size(); ++index) (observers_[index]->*event)(texts...);
}

void ZemBluetoothManager::discoverAvailableServer(const std::string& name, const std::string& address) {
    tellObservers(&BTObserver::onDiscoverAvailableServer, name, address);
}

void ZemBluetoothManager::discoverUnAvailableServer(const std::string& address) {
    tellObservers(&BTObserver::onDiscoverUnAvailableServer, address);
}

void ZemBluetoothManager::connectedToServer(const std::string& name, const std::string& address) {
    tellObservers(&BTObserver::onConnectedToServer, name, address);
}

void ZemBluetoothManager::connectedFromClient(const std::string& name, const std::string& address) {
    // Stored before the observers are told, so one that calls `takeLinkChanges` while handling the
    // event already finds it there. Hearing the event does not remove it from the store.
    linkChanges_.push_back({BTLinkChange::Kind::Joined, name, address});
    tellObservers(&BTObserver::onConnectedFromClient, name, address);
}

void ZemBluetoothManager::failToConnectToServer(const std::string& address) {
    tellObservers(&BTObserver::onFailToConnectToServer, address);
}

void ZemBluetoothManager::disconnected(const std::string& name, const std::string& address) {
    linkChanges_.push_back({BTLinkChange::Kind::Left, name, address});
    tellObservers(&BTObserver::onDisconnected, name, address);
}

void ZemBluetoothManager::recievedMessage(const std::string& name, const std::string& address,
                                          const std::string& message) {
    tellObservers(&BTObserver::onRecievedMessage, name, address, message);
}

void ZemBluetoothManager::error() {
    tellObservers(&BTObserver::onError);
}

void ZemBluetoothManager::addClient(std::string name, std::string address, kTagType type, std::string version) {
    // The address is the key. Adding a listed one again changes nothing, not even its name or
    // version.
    if (getClient(address)) return;
    clients_.push_back({std::move(name), std::move(address), std::move(version), type});
    // The first player leaves the link open, and the second makes the size 2 and blocks it.
    if (clients_.size() >= fullLink) BluetoothInterface::block();
}

void ZemBluetoothManager::removeClient(std::string_view /*name*/, std::string_view address) {
    // The address alone decides, and an unlisted one leaves both the list and the link as they
    // are.
    const auto client = std::ranges::find(clients_, address, &BTClientInfo::clientAddress);
    if (client == clients_.end()) return;
    clients_.erase(client);
    // Counted after the erasure: going from 2 players to 1 unblocks the link, and going from 1 to
    // 0 does so again.
    if (clients_.size() < fullLink) BluetoothInterface::unblock();
}

BTClientInfo* ZemBluetoothManager::getClient(std::string_view address) {
    const auto client = std::ranges::find(clients_, address, &BTClientInfo::clientAddress);
    // The pointer leads into `clients_`, so use it before the next addition or removal, which may
    // move or destroy the entry.
    return client == clients_.end() ? nullptr : &*client;
}

} // namespace quarro
