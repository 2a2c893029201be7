#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Util/Prelude.h"
#include "game/play/BTObserver.h"

namespace quarro {

/// The numbers travel in the player list.
enum class kTagType { Host, Guest };

/// One player on the link.
struct BTClientInfo {
    std::string clientName;
    std::string clientAddress;
    std::string clientVersion = "1.0";
    kTagType type = kTagType::Host;
};

/// A guest has joined this host, or the other device has left.
struct BTLinkChange {
    enum class Kind { Joined, Left };

    Kind kind;
    std::string name;
    std::string address;
};

/// The hub of the Bluetooth link. It hands the link's events to the screens that watch it, and keeps what outlives
/// those screens: the list of players, and the language of the setup texts.
class ZemBluetoothManager {
public:
    static ZemBluetoothManager& sharedBluetoothManager();

    // Observers hear an event in the order of their registration. They unregister before they go away.

    void registBTObserver(BTObserver* observer);
    void unregistBTObserver(BTObserver* observer);

    void discoverAvailableServer(const std::string& name, const std::string& address);
    void discoverUnAvailableServer(const std::string& address);
    void connectedToServer(const std::string& name, const std::string& address);
    void connectedFromClient(const std::string& name, const std::string& address);
    void failToConnectToServer(const std::string& address);
    void disconnected(const std::string& name, const std::string& address);
    void recievedMessage(const std::string& name, const std::string& address, const std::string& message);
    void error();

    /// Those since the last time of asking, oldest first, for a screen that was not there to hear them.
    std::vector<BTLinkChange> takeLinkChanges() { return std::exchange(linkChanges_, {}); }

    // The players, one for each address.

    /// A second player blocks the link.
    void addClient(std::string name, std::string address, kTagType type, std::string version);
    /// Unblocks the link when that leaves room for a guest.
    void removeClient(std::string_view name, std::string_view address);
    /// Null for an address that is not listed.
    BTClientInfo* getClient(std::string_view address);
    std::vector<BTClientInfo>& getClientArray() { return clients_; }

    // The setup screens' texts.

    /// "ko" and "ko_KR" are Korean, "ru" is Russian, and all else is English.
    static void setLanguage(std::string_view code);
    static std::string getNameText();
    static std::string getHostText();
    static std::string getGuestText();
    static std::string getStartText();
    /// The guest's name is to follow.
    static std::string getBanishText();
    static std::string getDisconnectText();
    static std::string getSelectServerText();
    static std::string getHelpText();

private:
    enum class SetupLanguage { Korean, Russian, English };

    template <class Event, class... Texts> void tellObservers(Event event, const Texts&... texts);
    static std::string choose(std::string_view korean, std::string_view russian, std::string_view english);

    std::vector<BTObserver*> observers_;
    std::vector<BTClientInfo> clients_;
    std::vector<BTLinkChange> linkChanges_;
    SetupLanguage lang_ = SetupLanguage::English;
};

} // namespace quarro
