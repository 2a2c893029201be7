#pragma once

#include <string>

namespace quarro {

/// Hears the events of the Bluetooth link. An observer overrides those it cares about.
class BTObserver {
public:
    virtual void onDiscoverAvailableServer(const std::string& /*name*/, const std::string& /*address*/) {}
    virtual void onDiscoverUnAvailableServer(const std::string& /*address*/) {}
    virtual void onConnectedToServer(const std::string& /*name*/, const std::string& /*address*/) {}
    virtual void onConnectedFromClient(const std::string& /*name*/, const std::string& /*address*/) {}
    virtual void onFailToConnectToServer(const std::string& /*address*/) {}
    virtual void onDisconnected(const std::string& /*name*/, const std::string& /*address*/) {}
    virtual void onRecievedMessage(const std::string& /*name*/, const std::string& /*address*/,
                                   const std::string& /*message*/) {}
    virtual void onError() {}

protected:
    ~BTObserver() = default;
};

} // namespace quarro
