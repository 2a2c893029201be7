/*
 * Builds the pieces that lobby screens share: fitted texts, marks, cards and buttons. Most helpers
 * place a new node in the parent first and then set its anchor, scale or width. addNick and
 * addPoints start from addText.
 */
#include "game/lobby/LobbyLook.h"

namespace quarro {
namespace {

constexpr float markScale = 0.7F;

} // namespace

Label* addText(Node& parent, std::string_view text, float fontSize, Point left, float right) {
    Label* label = parent.place(makeLabel(text, fontSize), left);
    label->setAnchor(anchors::left);
    // The width is what lies between the two edges: a text from x = 150 to 530 may be 380 wide.
    label->setMaxWidth(right - left.x);
    return label;
}

Label* addNick(Node& parent, std::string_view nick, float fontSize, Point left, float right) {
    Label* label = addText(parent, nick, fontSize, left, right);
    // Replaces the limit set by addText with one of the same width that also has a least scale.
    label->setMaxWidth(right - left.x, nickLeastScale);
    return label;
}

void addMark(Node& parent, ResourceImageTag image, Point left) {
    Sprite* mark = parent.place(makeSprite(image), left);
    mark->setAnchor(anchors::left);
    mark->setScale(markScale);
}

Label* addPoints(Node& card, std::string_view points, Point left, float right) {
    // The text starts 50 to the right of the award, and its width shrinks with it: from x = 100 to
    // 820 it has 670, not 720.
    Label* label = addText(card, points, 48, left + Point{50, 0}, right);
    addMark(card, ResourceImageTag::Award, left);
    return label;
}

void addSideBadge(Node& card, ResourceImageTag badge, Point centre) {
    card.place(makeSprite(badge), centre)->setScale(markScale);
}

std::string kingsText(int kings) {
    // The 10 is fixed and the number is not capped, so 12 kings read "12/10".
    return std::to_string(kings) + "/10";
}

Ref<Node> makeCard(float height, bool isRankedMatch) {
    const auto paper = isRankedMatch ? ResourceImageTag::RankedPaperPattern : ResourceImageTag::PaperPattern;
    return NinePatch::create(CHResource::getImage(paper), {cardWidth, height});
}

void addIconButton(Menu& menu, ResourceImageTag icon, Point centre, ButtonAction action, Size size) {
    menu.place(CHMenuItem::create(size, icon, [action = std::move(action)](MenuItem*) { action(); }), centre);
}

void addCloseButton(Menu& menu, ButtonAction action) {
    menu.place(CHMenuItem::create({150, 150}, "bluetooth/ap_help_end_btn.png",
                                  [action = std::move(action)](MenuItem*) { action(); }),
               {1000, 1840});
}

void addAccountCaption(MenuItem& button, textRegion text, Color color) {
    button.place(makeLabel(text, 60, color), {260, 66})->setMaxWidth(250);
}

} // namespace quarro
