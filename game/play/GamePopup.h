#pragma once

namespace quarro {

/// The tags by which a game tells its popups apart.
enum class GamePopup {
    ThreefoldClaim = 9913,
    FiftyMoveClaim = 9914,
    AskPeerForUndo = 9915,
    PeerAsksForUndo = 9916,
    AwaitUndoAnswer = 9917,
    AskDraw = 9918,
    PeerOffersDraw = 9919,
    AwaitDrawAnswer = 9920,
    AskQuit = 9921,
    TimeOut = 9922,
    ThreefoldDraw = 9924,
    FiftyMoveDraw = 9925,
    BlackMates = 9926,
    WhiteMates = 9927,
    Stalemate = 9928,
    Confirmation = 9930, ///< A question that a mode asks for itself.
    SaveName = 9931,
    Saved = 9932,
    Disconnected = 9933,
    Promotion = 9934,

    // These two are not among the popups that come and go during play.
    Menu = 9935,
    Setup = 9936,
};

constexpr bool isPlayPopup(GamePopup tag) {
    return tag >= GamePopup::ThreefoldClaim && tag <= GamePopup::Promotion;
}

/// Most popups lie just under the menu. Those that may stay open for long lie under these in turn.
constexpr int zOrderOf(GamePopup tag) {
    switch (tag) {
    case GamePopup::AwaitUndoAnswer:
    case GamePopup::AwaitDrawAnswer:
    case GamePopup::TimeOut:
    case GamePopup::SaveName:
    case GamePopup::Disconnected:
    case GamePopup::Menu:
    case GamePopup::Setup: return static_cast<int>(tag);
    default: return static_cast<int>(GamePopup::Promotion);
    }
}

} // namespace quarro
