#pragma once

#include <string>
#include <string_view>

namespace quarro {

/// Scrambles the traffic with the game server, and turns an e-mail address into a user id: Base64 with its
/// symbols reordered and rotated. Anyone can undo it, so it keeps no secret.
class ZemCrypto {
public:
    static constexpr int defaultRotation = 23;
    /// What a text that was never scrambled unscrambles to. It is not an answer: it has no "result_code".
    static constexpr std::string_view invalidInput = R"({ "resultCode":-1, "result":"invalid base64" })";

    /// How far each symbol moves along the alphabet: the environment's QUARRO_ROTATION if that is 1 to 63.
    /// Client and server must agree on it.
    static int rotation();

    static std::string encrypt(std::string_view text, int places = rotation());
    /// The plain text, up to its first zero byte.
    static std::string decrypt(std::string_view text, int places = rotation());

    /// Whether every character is one of the 64 symbols, which "=" is not.
    static bool isBase64String(std::string_view text);
    /// Replaces every occurrence, left to right. What was put in is not searched again.
    static std::string replace(std::string_view text, std::string_view from, std::string_view to);
};

} // namespace quarro
