// Reading the messages. The scene judges whether what they say fits the game.

#include <algorithm>
#include <array>

#include "game/Util/ZemUtil.h"
#include "game/btplay/CHBluetoothCommand.h"
#include "game/btplay/CHGamePlayBluetooth.h"

namespace quarro {
namespace {

using Game = CHGamePlayBluetooth;

/// The fields of one message. The tag is field 0.
struct Fields {
    // The accessors below index this without a bounds check. A reader may therefore use only
    // indices below the `fieldCount` of its row in `kinds`.
    std::vector<std::string> texts;

    /// The digits that the field starts with: "12.9" is 12 and "x" is 0.
    template <class T = int> T number(std::size_t index) const {
        return static_cast<T>(ZemUtil::leadingInteger(texts[index]).value_or(0));
    }
    // Only the exact text "1" is true, so "2" is false here. The answers to undo and draw requests
    // use `number<bool>` instead, where 2 would count as true.
    bool flag(std::size_t index) const { return texts[index] == "1"; }
    // Takes two neighbouring fields, column first. In "pm|4|7|4", `square(1)` is column 4, row 7.
    Square square(std::size_t index) const { return {number(index), number(index + 1)}; }
};

void onReciveColorChangMessage(const Fields& fields, Game& game) {
    game.externalColorChange(fields.flag(1));
}

void onReciveTimeChangMessage(const Fields& fields, Game& game) {
    game.externalTimeChange(fields.number(1));
}

void onReciveNoGuideChangMessage(const Fields& fields, Game& game) {
    game.externalNoGuideChange(fields.flag(1));
}

void onReciveSooListMessage(const Fields& fields, Game& game) {
    Array<CHSoo> moves;
    // Starts at 1 to pass over the tag. A list without moves skips the loop and hands the scene an
    // empty array.
    for (std::size_t index = 1; index < fields.texts.size(); ++index) {
        // One move that cannot be parsed drops the whole list before the scene hears of it, since
        // the moves after it would build on a position that was never reached.
        if (!moves.emplace_back(CHSoo::parce(fields.texts[index]))) return;
    }
    game.externalInitSoo(moves);
}

void onReciveStartChessMessage(const Fields& fields, Game& game) {
    game.externalStartGame(fields.flag(1), fields.number(2), fields.flag(3));
}

void onReciveChessSooMessage(const Fields& fields, Game& game) {
    // For "soo|0|0|4|1|4|3|6|0" the move goes from column 4, row 1 to column 4, row 3, with kind 6
    // and result 0.
    game.externalAddSoo(fields.number<PieceType>(1), fields.number<PieceColor>(2), fields.square(3), fields.square(5),
                        fields.number<CHSooExtra>(7), fields.number<chessResult>(8));
}

void onReciveCastlingMessage(const Fields& fields, Game& game) {
    game.externalCastling(fields.square(1), fields.square(3));
}

void onRecivePromoteMessage(const Fields& fields, Game& game) {
    game.externalPromote(fields.square(1), fields.number<PieceType>(3));
}

void onReciveEndTurnMessage(const Fields& fields, Game& game) {
    game.externalEndTurn(fields.number(1), fields.number(2), fields.number<EndTurnMessage>(3));
}

void onReciveTimeOutMessage(const Fields& fields, Game& game) {
    game.externalTimeOut(fields.number(1), fields.number(2));
}

void onReciveRequestUndoMessage(const Fields& /*fields*/, Game& game) {
    game.externalRequestUndo();
}

void onReciveResponseUndoMessage(const Fields& fields, Game& game) {
    game.externalResponseUndo(fields.number<bool>(1));
}

void onReciveCancelUndoMessage(const Fields& /*fields*/, Game& game) {
    game.externalCancelUndo();
}

void onReciveRequestDrawMessage(const Fields& /*fields*/, Game& game) {
    game.externalRequestDraw();
}

void onReciveResponseDrawMessage(const Fields& fields, Game& game) {
    game.externalResponseDraw(fields.number<bool>(1));
}

void onReciveCancelDrawMessage(const Fields& /*fields*/, Game& game) {
    game.externalCancelDraw();
}

// Who may send a message. The host's kinds are obeyed only by a device that is the guest, so a
// guest cannot change the host's settings or start its game.
enum class Sender { Host, Either };

struct Kind {
    std::string_view tag;
    std::size_t fieldCount; ///< With the tag. Any further ones are not read.
    Sender sender;
    void (*read)(const Fields&, Game&);
};

// A row's `fieldCount` must exceed the highest index its reader uses: `square(3)` reads fields 3
// and 4, so "cst" needs 5. Keep the array's size equal to the number of rows, because a spare
// entry would have an empty tag and a null reader.
constexpr std::array<Kind, 16> kinds{{
    {"cc", 2, Sender::Host, onReciveColorChangMessage},
    {"tch", 2, Sender::Host, onReciveTimeChangMessage},
    {"ngc", 2, Sender::Host, onReciveNoGuideChangMessage},
    {"sli", 1, Sender::Host, onReciveSooListMessage},
    {"sc", 4, Sender::Host, onReciveStartChessMessage},
    {"soo", 9, Sender::Either, onReciveChessSooMessage},
    {"cst", 5, Sender::Either, onReciveCastlingMessage},
    {"pm", 4, Sender::Either, onRecivePromoteMessage},
    {"et", 4, Sender::Either, onReciveEndTurnMessage},
    {"tmo", 3, Sender::Either, onReciveTimeOutMessage},
    {"rqu", 1, Sender::Either, onReciveRequestUndoMessage},
    {"rsu", 2, Sender::Either, onReciveResponseUndoMessage},
    {"cau", 1, Sender::Either, onReciveCancelUndoMessage},
    {"rqd", 1, Sender::Either, onReciveRequestDrawMessage},
    {"rsd", 2, Sender::Either, onReciveResponseDrawMessage},
    {"cad", 1, Sender::Either, onReciveCancelDrawMessage},
}};

} // namespace

void CHBluetoothCommand::onReciveMessage(std::string_view text, CHGamePlayBluetooth& scene) {
    // One text may carry several messages, and each is judged by itself, so a skipped one does not
    // stop those after it. Nothing is held over to the next text: a last piece without its "$" is
    // read as a message at once.
    for (const std::string& message : ZemUtil::divideToken(text, "$")) {
        const Fields fields{ZemUtil::divideToken(message, "|")};
        // `front()` below needs at least one field.
        if (fields.texts.empty()) continue;
        const auto* kind = std::ranges::find(kinds, fields.texts.front(), &Kind::tag);
        // The test for an unknown tag has to come first, as `kind` points past the table in that
        // case. Too few fields end here too, which is what lets the readers index freely.
        if (kind == kinds.end() || fields.texts.size() < kind->fieldCount) continue;
        if (kind->sender == Sender::Either || scene.isGuest()) kind->read(fields, scene);
    }
}

} // namespace quarro
