#pragma once

#include "game/app/kit/Buttons.h"

/// What the screens and cards of the lobby are made of. A text or a mark is placed by the middle of its left edge.
namespace quarro {

/// A text that would reach beyond `right` shrinks to fit.
Label* addText(Node& parent, std::string_view text, float fontSize, Point left, float right);
/// The same for a nickname, which is cut short where it would have to shrink far.
Label* addNick(Node& parent, std::string_view nick, float fontSize, Point left, float right);
/// The picture in front of a number: a king or an award.
void addMark(Node& parent, ResourceImageTag image, Point left);
/// An award, and the points after it.
Label* addPoints(Node& card, std::string_view points, Point left, float right);
/// The pawn that tells a player's colour, placed by its centre.
void addSideBadge(Node& card, ResourceImageTag badge, Point centre);

/// "7/10".
std::string kingsText(int kings);

inline constexpr float cardWidth = 840;
/// How far a card's texts may reach, and how far beside one of its buttons.
inline constexpr float cardTextEnd = 820;
inline constexpr float cardTextEndBesideButton = 670;
inline constexpr float tallCardHeight = 440;
inline constexpr float lowCardHeight = 280;

/// An empty sheet of paper, placed by its centre.
Ref<Node> makeCard(float height, bool isRankedMatch = false);

using ButtonAction = std::function<void()>;

void addIconButton(Menu& menu, ResourceImageTag icon, Point centre, ButtonAction action, Size size = {150, 150});
/// The button in the top right corner.
void addCloseButton(Menu& menu, ButtonAction action);
/// Writes on a button for signing in or out, to the right of its emblem.
void addAccountCaption(MenuItem& button, textRegion text, Color color);

} // namespace quarro
