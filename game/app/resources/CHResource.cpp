/*
 * Turns a picture or piece tag into the name of an asset file for the current style. Two tables
 * fixed at compile time hold the names, and a tag's number is its row, so a lookup is plain
 * indexing without a search. getImage picks one of a row's files by style, while getPieceImage
 * joins the style's folder to a file name that the styles share. The style is read from
 * CHStyleSetting on each call, so a change of style affects later lookups, not names already
 * handed out.
 */
#include "game/app/resources/CHResource.h"

#include <array>
#include <string_view>

#include "game/app/resources/CHStyle.h"

namespace quarro {
namespace {

using enum ResourceImageTag;

/// A picture's file in each style, in the order of `CHStyle`: classic, paper, rabbit. A row with a file too few or
/// too many does not compile.
struct PerStyle {
    // The count is checked against styleCount, so with three styles a row of two names matches no
    // constructor. A new style therefore stops the build at each row that spells out its files
    // until a name is added there.
    template <class... Files>
    requires(sizeof...(Files) == styleCount) constexpr PerStyle(Files... inEachStyle) : files{inEachStyle...} {}

    // Fills however many styles there are, so rows made this way need no edit when a style is
    // added.
    static constexpr PerStyle same(std::string_view file) {
        PerStyle row;
        row.files.fill(file);
        return row;
    }

    TableOf<CHStyle, std::string_view> files;

private:
    // Private, so that only same() can start from a row without names, which it fills before
    // returning.
    constexpr PerStyle() = default;
};

// A single name in braces would fail the count check of PerStyle, so a picture shared by the
// styles has to say so through this call.
constexpr PerStyle sameFile(std::string_view file) {
    return PerStyle::same(file);
}

// The tag is there for the order check below; getImage goes by position and never reads it.
struct ImageRow {
    ResourceImageTag tag;
    PerStyle files;
};

// Row n belongs to the tag numbered n. Where a style has no picture of its own, the row names
// another style's file: classic takes its TitleBackground from paper, for example.
constexpr std::array<ImageRow, imageTagCount> images{{
    {TitleBackground, {"paper/backgroung_title.jpg", "paper/backgroung_title.jpg", "rabbit/backgroung_title.jpg"}},
    {LargeButton, {"paper/button_l.png", "paper/button_l.png", "rabbit/button_l.png"}},
    {LanguageIcon, sameFile("paper/language.png")},
    {PanelBackground, sameFile("paper/backgroung_empty.jpg")},
    {RedCircle, sameFile("image/circle_red.png")},
    {GreenCircle, sameFile("image/circle_green.png")},
    {YellowCircle, sameFile("image/circle_yellow.png")},
    {BoardBackground, {"classic/backgroung_main.jpg", "paper/backgroung_main.jpg", "rabbit/backgroung_main.jpg"}},
    {SelectionMark, {"classic/select.png", "paper/select.png", "rabbit/select.png"}},
    {LastMoveMark, {"classic/line_move.png", "paper/line_move.png", "rabbit/line_move.png"}},
    {TargetDot, {"classic/dot_r.png", "paper/dot_r.png", "rabbit/dot_r.png"}},
    {SpecialTargetDot, {"classic/dot_p.png", "paper/dot_p.png", "rabbit/dot_p.png"}},
    {MediumButton, {"paper/button_m.png", "paper/button_m.png", "rabbit/button_m.png"}},
    {ForwardButton, {"paper/button_m_f.png", "paper/button_m_f.png", "rabbit/button_m_f.png"}},
    {BackwardButton, {"paper/button_m_b.png", "paper/button_m_b.png", "rabbit/button_m_b.png"}},
    {WideButton, sameFile("paper/button_language.png")},
    {CheckedBox, {"paper/button_checked.png", "paper/button_checked.png", "rabbit/button_checked.png"}},
    {UncheckedBox, sameFile("paper/button_unchecked.png")},
    {Cursor, {"classic/arrow.png", "paper/arrow.png", "rabbit/arrow.png"}},
    {SelectedRow, {"paper/select_saved.png", "paper/select_saved.png", "rabbit/select_saved.png"}},
    {SetupPanel, {"paper/setting_popup.png", "paper/setting_popup.png", "rabbit/setting_popup.png"}},
    {Timer, sameFile("paper/timer.png")},
    {TimerInfinity, sameFile("paper/timer_infinity.png")},
    {CheckMark, {"paper/check.png", "paper/check.png", "rabbit/check.png"}},
    {BlackSide, {"classic/black.png", "paper/black.png", "rabbit/black.png"}},
    {WhiteSide, {"classic/white.png", "paper/white.png", "rabbit/white.png"}},
    {SwapSides, {"paper/change.png", "paper/change.png", "rabbit/change.png"}},
    {PopupPanel, {"paper/popup.png", "paper/popup.png", "rabbit/popup.png"}},
    {SmallButton, {"paper/button_s.png", "paper/button_s.png", "rabbit/button_m.png"}},
    {BlankFrame, {"paper/blank.png", "paper/blank.png", "rabbit/blank.png"}},
    {GoogleSignIn, sameFile("image/btn_g_signin.png")},
    {GoogleSignOut, sameFile("image/btn_g_signout.png")},
    {PaperPattern, sameFile("image/paper_pattern.png")},
    {RankedPaperPattern, sameFile("image/paper_pattern_b.png")},
    {DrawOfferMark, sameFile("paper/draw_picto.png")},
    {YesButton, sameFile("image/button_y.png")},
    {NoButton, sameFile("image/button_n.png")},
    {SearchIcon, sameFile("classic/search-icon.png")},
    {FriendIcon, sameFile("classic/friend-icon.png")},
    {ReplayIcon, sameFile("classic/replay-icon.png")},
    {InfoIcon, sameFile("classic/info-icon.png")},
    {TrophyIcon, sameFile("classic/trophy-icon.png")},
    {AddFriendIcon, sameFile("classic/friend_add-icon.png")},
    {Award, sameFile("image/award.png")},
    {RefreshIcon, sameFile("classic/refresh-icon.png")},
    {Pencil, sameFile("image/write.png")},
    {Download, sameFile("image/down.png")},
    {InternetBackground, sameFile("image/internet_main_bg.jpg")},
    {LoadingCircle, sameFile("image/loading_circle.png")},
    {KingIcon, sameFile("paper/piece/w_king.png")},
    {WhiteBadge, sameFile("paper/white.png")},
    {BlackBadge, sameFile("paper/black.png")},
    {TurnMark, sameFile("image/mark_v.png")},
    {Box, sameFile("image/box.png")},
    {RoundButton, sameFile("image/button_circle.png")},
}};

// Compares each row's tag with its position. If the rows of SetupPanel (20) and Timer (21) changed
// places, images[20].tag would be 21, the result false, and the assertion below would stop the
// build.
constexpr bool isInTagOrder() {
    for (int row = 0; row < imageTagCount; ++row) {
        if (static_cast<int>(images[row].tag) != row) return false;
    }
    return true;
}
static_assert(isInTagOrder());

// The closing slash is needed, because the file name is appended directly.
constexpr PerStyle pieceFolders{"classic/piece/", "paper/piece/", "rabbit/piece/"};

// In the order of ResourcePieceTag: black at 0 to 5, white at 6 to 11. No check guards this order,
// so a swapped pair would compile and show the wrong piece. Each style's folder has to hold files
// with these twelve names.
constexpr std::array<std::string_view, pieceTagCount> pieceFiles{
    "b_bishop.png", "b_king.png", "b_queen.png", "b_rook.png", "b_knight.png", "b_pawn.png",
    "w_bishop.png", "w_king.png", "w_queen.png", "w_rook.png", "w_knight.png", "w_pawn.png",
};

// Returns a string of its own, which getPieceImage can extend without touching the table.
std::string inCurrentStyle(const PerStyle& choices) {
    return std::string(choices.files[static_cast<int>(CHStyleSetting::getStyle())]);
}

} // namespace

// The tag is used as an index without a range check, so it must be a named one. Cursor in the
// rabbit style reads images[18], then the file at 2, and gives "rabbit/arrow.png".
std::string CHResource::getImage(ResourceImageTag image) {
    return inCurrentStyle(images[static_cast<int>(image)].files);
}

// WhiteKnight in the paper style gives "paper/piece/" and pieceFiles[10], hence
// "paper/piece/w_knight.png".
std::string CHResource::getPieceImage(ResourcePieceTag piece) {
    return inCurrentStyle(pieceFolders).append(pieceFiles[static_cast<int>(piece)]);
}

} // namespace quarro
