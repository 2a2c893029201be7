/*
 * Writes frames as bytes, and turns a device's identity into a frame's body and back. Encoding
 * cuts a name to the length that decoding accepts, so a long name alone does not get a device
 * turned away.
 */
#include "host/desktop/link/LinkFrame.h"

#include <algorithm>
#include <random>

#include "engine/core/Utf8.h"

namespace desktop {
namespace {

constexpr std::string_view protocol = "quarro-link/1 ";
constexpr std::string_view addressPattern = "xx:xx:xx:xx:xx:xx";
constexpr std::string_view hexDigits = "0123456789ABCDEF";
/// As many characters as the setup screen's name box takes.
constexpr std::size_t maxNameLength = 256;

// Texts of unequal length do not match, and neither do lower-case digits.
bool isAddress(std::string_view text) {
    return std::ranges::equal(text, addressPattern, [](char actual, char wanted) {
        return wanted == 'x' ? hexDigits.find(actual) != std::string_view::npos : actual == wanted;
    });
}

} // namespace

std::string LinkFrame::encode() const {
    // The size counts the kind's byte: a body of 299 bytes gives 300, sent as 00 00 01 2C.
    const std::size_t size = body.size() + 1;
    std::string bytes;
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(size >> shift);
    return bytes + static_cast<char>(kind) + body;
}

std::string LinkIdentity::randomAddress() {
    std::random_device random;
    std::string address(addressPattern);
    for (char& place : address) {
        // Sixteen divides the generator's range evenly, so no digit is favoured.
        if (place == 'x') place = hexDigits[random() % hexDigits.size()];
    }
    return address;
}

std::string LinkIdentity::encode() const {
    // The cut is made on decoded characters, so it cannot split one that takes several bytes.
    return std::string(protocol) + address + engine::utf8::encode(engine::utf8::decode(name).substr(0, maxNameLength));
}

std::optional<LinkIdentity> LinkIdentity::decode(std::string_view body) {
    if (!body.starts_with(protocol)) return std::nullopt;
    body.remove_prefix(protocol.size());
    // A body that is too short gives a shorter address, which keeps the next substr in range and
    // then fails isAddress.
    const std::string_view address = body.substr(0, addressPattern.size());
    const std::u32string name = engine::utf8::decode(body.substr(address.size()));
    // The name box takes no control characters, and a list would show a line break as an empty row.
    if (!isAddress(address) || name.size() > maxNameLength || std::ranges::any_of(name, engine::utf8::isControl)) {
        return std::nullopt;
    }
    return LinkIdentity{engine::utf8::encode(name), std::string(address)};
}

} // namespace desktop
