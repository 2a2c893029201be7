// The two builders that `CHInternetCommon` offers to the screens.

#include <algorithm>

#include "game/app/bridge/CHCommon.h"
#include "game/lobby/LobbyLook.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {
namespace {

// The centre line of each colour's part of the card. Badge, nick, points and turn mark are all
// placed by an offset from it, so white's nick sits at 270 and its points at 330.
constexpr float whiteRow = 300;
constexpr float blackRow = 160;

// Gives nothing for a state outside these three, and the card then gets no circle.
std::optional<ResourceImageTag> badgeOf(GameSlotState state) {
    switch (state) {
    case GameSlotState::Yellow: return ResourceImageTag::YellowCircle;
    case GameSlotState::Green: return ResourceImageTag::GreenCircle;
    case GameSlotState::Red: return ResourceImageTag::RedCircle;
    default: return std::nullopt;
    }
}

void addPlayer(Node& card, bool playsWhite, const std::string& nick, int points) {
    const float row = playsWhite ? whiteRow : blackRow;
    addSideBadge(card, playsWhite ? ResourceImageTag::WhiteBadge : ResourceImageTag::BlackBadge, {80, row});
    addNick(card, nick, 48, {160, row - 30}, cardTextEndBesideButton);
    // Without a nick the row has nobody to whom the points could belong, so only the badge and the
    // empty name are placed.
    if (!nick.empty()) addPoints(card, std::to_string(points), {160, row + 30}, cardTextEndBesideButton);
}

} // namespace

Ref<Node> CHInternetCommon::makeGameInfoCell(const CHGameInfo& game) {
    const Ref<Node> card = makeCard(tallCardHeight, game.isRankedMatch);
    addText(*card, CHCommon::convertTimestampToString(game.createdTime), 32, {20, 20}, cardTextEnd);
    if (const auto badge = badgeOf(game.state)) card->place(makeSprite(*badge), {50, 400})->setScale(0.3F);

    // The two calls get opposite values, so the players never share a row, whichever colour the
    // creator has.
    const bool creatorIsWhite = game.creatorPlaysWhite();
    addPlayer(*card, creatorIsWhite, game.userNick, game.userPoint);
    addPlayer(*card, !creatorIsWhite, game.inviteNick, game.invitePoint);

    if (game.isNoGuide) addText(*card, CHLanguage::getText(textRegion::LegalMovesHidden), 42, {20, 67}, cardTextEnd);
    addText(*card, CHLanguage::getText(textRegion::TimeLimit) + ": " + std::to_string(game.timeLimit), 42, {120, 400},
            cardTextEndBesideButton);
    if (game.sooCount > 0) {
        // White moves first, so an even count means that white is to move. After 2 moves the mark
        // goes to 300 - 40 = 260, after 3 to 160 - 40 = 120. Before the first move there is no
        // mark.
        const float rowToMove = game.sooCount % 2 == 0 ? whiteRow : blackRow;
        card->place(makeSprite(ResourceImageTag::TurnMark), {100, rowToMove - 40})->setScale(0.9F);
    }
    return card;
}

std::string CHInternetCommon::kingCostText(int cost) {
    return "-" + std::to_string(cost);
}

Ref<Node> CHInternetCommon::makeKingLabel(int cost) {
    constexpr double kingScale = 0.7;
    const Ref<Label> label = makeLabel(kingCostText(cost), 60);
    const Ref<Sprite> king = makeSprite(ResourceImageTag::KingIcon);
    label->setTag(kingLabelTag);
    label->setAnchor(anchors::left);
    king->setAnchor(anchors::left);
    king->setScale(kingScale);

    const Size text = label->size();
    // The king's size is multiplied by its scale here, as the box must fit the king as drawn. A
    // text 60 high beside a king 95 high gives max(60, 66.5), cut to 66, and a middle of 33.
    const int height = static_cast<int>(std::max<double>(text.height, kingScale * king->size().height));
    const int middle = height / 2;
    const auto mark = ColorLayer::create(
        colors::clear, {text.width + static_cast<float>(kingScale * king->size().width), static_cast<float>(height)});
    mark->place(label, {0, static_cast<float>(middle)});
    mark->place(king, {text.width, static_cast<float>(middle)});
    return mark;
}

} // namespace quarro
