#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

/// What travels on a connection: the size of the rest in four bytes, most significant first, then the kind in
/// one byte, then the body.
struct LinkFrame {
    enum class Kind : char {
        Offer = 'O',     ///< A host's first word to whoever connects; the body is its identity.
        Join = 'J',      ///< A guest's wish to join; the body is its identity.
        Welcome = 'W',   ///< The host's consent. A refusal is a closed connection.
        Text = 'T',      ///< One text of the game.
        Heartbeat = 'H', ///< A sign of life.
    };

    static constexpr std::size_t headerSize = 4;
    /// Several times the move list of the longest possible game.
    static constexpr std::size_t maxSize = 1 << 20;

    Kind kind;
    std::string body;

    std::string encode() const;
};

/// Who a device says it is.
struct LinkIdentity {
    std::string name;
    std::string address;

    /// A new address, which looks like a Bluetooth device's.
    static std::string randomAddress();

    /// The protocol's name and version, the address, then the name.
    std::string encode() const;
    /// Nothing for another protocol's, or for an address or a name that no device of ours would send.
    static std::optional<LinkIdentity> decode(std::string_view body);

    bool operator==(const LinkIdentity&) const = default;
};

} // namespace desktop
