#pragma once

#include <string>
#include <string_view>

#include "game/board/CHSoo.h"

namespace quarro {

class CHGamePlayBluetooth;

/// The messages of a game over the link. Each is a tag, its fields each after a "|", and a "$". Some kinds have
/// one more "|" before the "$", as shown.
class CHBluetoothCommand {
public:
    CHBluetoothCommand() = delete;

    /// Applies every message of a received text, in order. One that is unknown, too short, or not the peer's to
    /// send is skipped.
    static void onReciveMessage(std::string_view text, CHGamePlayBluetooth& scene);

    // Before play, from the host.

    /// cc|1$
    static std::string makeColorChangeMessage(bool hostWhite);
    /// tch|2$
    static std::string makeTimeChangeMessage(int timeIndex);
    /// ngc|0$
    static std::string makeNoGuideChangeMessage(bool noGuide);
    /// sli|0;0;4;1;4;3;6;0;900;900!|0;1;4;6;4;4;6;0;900;897!|$
    static std::string makeSooListMessage(const Array<CHSoo>& moves);
    /// sc|1|0|0$
    static std::string makeStartChessMessage(bool hostWhite, int timeIndex, bool noGuide);

    // A turn.

    /// soo|0|0|4|1|4|3|6|0$
    static std::string makeChessSooMessage(PieceType type, PieceColor color, Square start, Square end, CHSooExtra kind,
                                           chessResult result);
    /// cst|4|0|6|0|$
    static std::string makeCastlingMessage(Square kingFrom, Square kingTo);
    /// pm|4|7|4$
    static std::string makePromoteMessage(Square square, PieceType type);
    /// et|885|900|0|$
    static std::string makeEndTurnMessage(int whiteSeconds, int blackSeconds, EndTurnMessage kind);
    /// tmo|0.000000|845.000000|$
    static std::string makeTimeOutMessage(float whiteSeconds, float blackSeconds);

    // Requests, their answers, and their withdrawals.

    static std::string makeRequestUndoMessage() { return "rqu|$"; }
    static std::string makeResponseUndoMessage(bool agreed) { return agreed ? "rsu|1$" : "rsu|0$"; }
    static std::string makeCancelUndoMessage() { return "cau|$"; }
    static std::string makeRequestDrawMessage() { return "rqd|$"; }
    static std::string makeResponseDrawMessage(bool agreed) { return agreed ? "rsd|1$" : "rsd|0$"; }
    static std::string makeCancelDrawMessage() { return "cad|$"; }
};

} // namespace quarro
