/*
 * Builds the card of a finished game from its record alone. Both players go through one local
 * helper, which picks the row by colour and leaves out points and their change when the record
 * hides them. The server's word for the ending is looked up in a table and shown as a text in the
 * player's language.
 */
#include "game/lobby/cards/ReplayCard.h"

#include <algorithm>
#include <array>

#include "game/Util/ZemUtil.h"
#include "game/app/bridge/CHCommon.h"
#include "game/lobby/LobbyLook.h"

namespace quarro {
namespace {

struct Reason {
    std::string_view key;
    textRegion text;
};

// Both checkmate words lead to the same text, so this line of the card does not tell which side
// won.
constexpr auto reasons = std::to_array<Reason>({
    {"resign", textRegion::EndedByResignation},
    {"white_win_checkm", textRegion::EndedByCheckmate},
    {"black_win_checkm", textRegion::EndedByCheckmate},
    {"stalemate", textRegion::EndedByStalemate},
    {"three_fold", textRegion::EndedByThreefold},
    {"50_move", textRegion::EndedByFiftyMove},
    {"time_out", textRegion::EndedByTimeOut},
    {"mutual_agreement", textRegion::EndedByAgreement},
});

// The key must match exactly. An unknown one gives an empty text, so the card is still built,
// without a reason.
std::string reasonText(std::string_view key) {
    const auto reason = std::ranges::find(reasons, key, &Reason::key);
    return reason == reasons.end() ? std::string() : CHLanguage::getText(reason->text);
}

/// "1200", "1200 +15" or "1200 -15".
std::string pointsText(int points, int change) {
    if (change == 0) return std::to_string(points);
    // A negative number brings its own minus sign, so only a gain needs a sign in the format.
    return ZemUtil::format(change > 0 ? "%d +%d" : "%d %d", points, change);
}

} // namespace

Ref<Node> makeReplayCard(const CHReplayInfo& game) {
    const Ref<Node> card = makeCard(lowCardHeight, game.isRankedMatch);
    const auto addPlayer = [&](bool playsWhite, const std::string& nick, int points, int change) {
        const float row = playsWhite ? 170 : 90;
        addSideBadge(*card, playsWhite ? ResourceImageTag::WhiteBadge : ResourceImageTag::BlackBadge, {120, row});
        // Shown points start at 450, so the nick must end at 445. Without them it may run on to
        // the buttons.
        addNick(*card, nick, 48, {200, row}, game.showsPoints() ? 445 : cardTextEndBesideButton);
        if (!game.showsPoints()) return;
        Label* score = addPoints(*card, pointsText(points, change), {450, row}, cardTextEndBesideButton);
        if (change > 0) score->setColor(colors::red);
    };
    addPlayer(game.creatorPlayedWhite(), game.userNick, game.userPoint, game.userDelta);
    addPlayer(!game.creatorPlayedWhite(), game.inviteNick, game.invitePoint, game.inviteDelta);

    const std::string end = ZemUtil::format("%s: %s    T %d", CHLanguage::getText(textRegion::EndTime),
                                            CHCommon::convertTimestampToString(game.endTime), game.sooCount);
    addText(*card, end, 42, {30, 240}, cardTextEnd);
    addText(*card, reasonText(game.result), 42, {20, 27}, cardTextEndBesideButton);
    return card;
}

} // namespace quarro
