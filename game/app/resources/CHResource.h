/*
 * Names the pictures and chess pieces of the game and offers static lookups from a tag to its
 * file, so that callers need neither paths nor the current style.
 */
#pragma once

#include <string>

#include "game/Util/Prelude.h"

namespace quarro {

// The numbers index the table of images, so they run from 0 without gaps. A new tag needs a row at
// the same position there and a higher imageTagCount.
enum class ResourceImageTag {
    TitleBackground = 0,
    LargeButton = 1,
    LanguageIcon = 2,
    PanelBackground = 3,
    RedCircle = 4,
    GreenCircle = 5,
    YellowCircle = 6,
    BoardBackground = 7,
    SelectionMark = 8,
    LastMoveMark = 9,
    TargetDot = 10,
    SpecialTargetDot = 11,
    MediumButton = 12,
    ForwardButton = 13,
    BackwardButton = 14,
    WideButton = 15,
    CheckedBox = 16,
    UncheckedBox = 17,
    Cursor = 18,
    SelectedRow = 19,
    SetupPanel = 20,
    Timer = 21,
    TimerInfinity = 22,
    CheckMark = 23,
    BlackSide = 24,
    WhiteSide = 25,
    SwapSides = 26,
    PopupPanel = 27,
    SmallButton = 28,
    BlankFrame = 29,
    GoogleSignIn = 30,
    GoogleSignOut = 31,
    PaperPattern = 32,
    RankedPaperPattern = 33,
    DrawOfferMark = 34,
    YesButton = 35,
    NoButton = 36,
    SearchIcon = 37,
    FriendIcon = 38,
    ReplayIcon = 39,
    InfoIcon = 40,
    TrophyIcon = 41,
    AddFriendIcon = 42,
    Award = 43,
    RefreshIcon = 44,
    Pencil = 45,
    Download = 46,
    InternetBackground = 47,
    LoadingCircle = 48,
    KingIcon = 49,
    WhiteBadge = 50,
    BlackBadge = 51,
    TurnMark = 52,
    Box = 53,
    RoundButton = 54,
};
// One more than the last tag, RoundButton at 54.
inline constexpr int imageTagCount = 55;

// The numbers index the list of piece files, whose order has to follow any change here.
enum class ResourcePieceTag {
    BlackBishop = 0,
    BlackKing = 1,
    BlackQueen = 2,
    BlackRook = 3,
    BlackKnight = 4,
    BlackPawn = 5,
    WhiteBishop = 6,
    WhiteKing = 7,
    WhiteQueen = 8,
    WhiteRook = 9,
    WhiteKnight = 10,
    WhitePawn = 11,
};
// One more than WhitePawn at 11.
inline constexpr int pieceTagCount = 12;

/// The look of the current style. Files are named relative to the assets.
class CHResource {
public:
    // The members are static, so there is nothing to create.
    CHResource() = delete;

    static std::string getImage(ResourceImageTag image);
    static std::string getPieceImage(ResourcePieceTag piece);
    /// The same in every style.
    static constexpr Color getTextColor() { return {87, 65, 57}; }
};

} // namespace quarro
