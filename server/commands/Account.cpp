/*
 * Answers the commands about the asker's own account, from the first connection to a new nickname.
 * registerPlayer goes on into connect, and connect into userData, so a new player gets the same
 * kind of answer as a returning one. The handlers work on call.asker, a copy in memory, and a
 * change to it lasts only once it is saved. The checks that can refuse come before the first
 * write, so a refusal leaves the store as it was.
 */
#include <algorithm>
#include <utility>

#include "engine/core/Bidi.h"
#include "engine/core/Utf8.h"
#include "game/Util/ZemUtil.h"
#include "game/net/wire/Protocol.h"
#include "game/net/wire/ZemCrypto.h"
#include "server/commands/Commands.h"
#include "server/rules/Standing.h"

namespace quarro::server::commands {
namespace {

// The test is for presence, not for the value: a setting of 0 goes out as 0, and only an unset one
// becomes null.
JsonText orNull(std::optional<int> setting) {
    return setting ? JsonText(*setting) : JsonText(nullptr);
}

// Decrypts and encrypts again, and accepts only the exact text that encrypt makes for the address.
// Otherwise a second spelling that decrypts to the same address could be registered next to the
// first.
bool isScrambledAddress(const std::string& userId) {
    const std::string address = ZemCrypto::decrypt(userId);
    return !address.empty() && ZemCrypto::encrypt(address) == userId;
}

/// White space, and what a text shows as nothing at all: Unicode's default-ignorable characters, such as the
/// zero-width space, the byte-order mark, the joiners, variation selectors and the Hangul fillers.
constexpr bool isInvisible(char32_t character) {
    // Both ends belong to a range, so a single character is written twice, as in 0x0020 to 0x0020.
    constexpr std::pair<char32_t, char32_t> blanks[] = {
        {0x0009, 0x000D},   {0x0020, 0x0020},   {0x0085, 0x0085},   {0x00A0, 0x00A0}, {0x00AD, 0x00AD},
        {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x1680, 0x1680}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F}, {0x3000, 0x3000},
        {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return std::ranges::any_of(
        blanks, [character](const auto& range) { return character >= range.first && character <= range.second; });
}

/// A trimmed nickname. The joiners that some scripts and emoji need may stand between visible characters.
bool isFitForNick(const std::string& text) {
    // The length is counted in characters, not bytes: four Hangul syllables count as 4, though
    // they take 12 bytes. Encoding the characters again must give the same bytes, which malformed
    // UTF-8 does not.
    const std::u32string characters = utf8::decode(text);
    return !text.empty() && characters.size() <= longestNick && utf8::encode(characters) == text &&
           std::ranges::none_of(characters, utf8::breaksLine) &&
           std::ranges::none_of(characters, engine::bidi::isDirectionControl) &&
           !std::ranges::all_of(characters, isInvisible);
}

/// Pushes go to the device that the player connected from last, and a device gets those of its last player only.
void takeDevice(Call& call) {
    const Digest device = call.request.pushId.empty() ? Digest() : call.store.digest(call.request.pushId);
    // A reconnection from the same device ends here, so the pushes that wait for it are kept.
    if (device == call.asker.device) return;
    if (std::optional<Player> former = device.empty() ? std::nullopt : call.store.playerWithDevice(device)) {
        former->device.clear();
        call.store.save(*former);
    }
    // What still waits for this device dates from before the asker took it, and must not be shown
    // to the wrong player.
    call.store.removePushes(device);
    call.asker.device = device;
    call.store.save(call.asker);
}

} // namespace

Answer version(Call& call) {
    return JsonText(call.world.notices.newestVersion);
}

Answer adInfo(Call& call) {
    const Notices& notices = call.world.notices;
    return JsonText::object(
        {{"admob", orNull(notices.admob)}, {"vungle", orNull(notices.vungle)}, {"adbuddiz", orNull(notices.adbuddiz)}});
}

Answer connect(Call& call) {
    if (call.world.notices.maintenance) return ResultCode::Maintenance;
    // Somebody unknown gets a null with a success code, not a refusal.
    if (call.asker.id == PlayerId::Nobody) return JsonText(nullptr);
    takeDevice(call);
    return userData(call);
}

Answer registerPlayer(Call& call) {
    if (call.world.notices.maintenance) return ResultCode::Maintenance;
    // A registration that is sent again finds the asker registered, skips this block and is a
    // plain connect.
    if (call.asker.id == PlayerId::Nobody) {
        if (!isScrambledAddress(call.request.userId)) return ResultCode::Malformed;
        // The reference is to call.asker itself, so connect below sees all that is set here. The
        // player must be added before the nick is made, because the nick contains the new id: 17
        // gives "Player 17". The save then stores the rest.
        Player& player = call.asker = call.store.addPlayer(call.store.digest(call.request.userId));
        player.nick = "Player " + std::to_string(static_cast<std::int64_t>(player.id));
        player.points = startingPoints;
        player.kings = fullKings;
        player.kingsTime = call.world.now();
        call.store.save(player);
    }
    return connect(call);
}

Answer userData(Call& call) {
    return userRecord(call.store, call.asker);
}

Answer updateNick(Call& call) {
    std::string nick = call.request.nick;
    if (!isFitForNick(ZemUtil::trim(nick))) return ResultCode::Refused;
    // Keeping the same nick costs nothing and does not count as a change.
    if (nick == call.asker.nick) return userData(call);
    // The price is worked out before nickChanges goes up, so it is that of the change now being
    // made.
    if (!payKings(call.asker, priceOfNextNick(call.asker), call.world.now())) return ResultCode::NotEnoughKings;
    call.asker.nick = nick;
    ++call.asker.nickChanges;
    call.store.save(call.asker);
    return userData(call);
}

Answer coinReward(Call& call) {
    if (!grantReward(call.asker, call.world.now())) return ResultCode::Refused;
    call.store.save(call.asker);
    return userData(call);
}

} // namespace quarro::server::commands
