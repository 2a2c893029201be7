#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace quarro {

/// What the two players say to each other about an undo or a draw.
enum class PeerMessage {
    RequestUndo,
    AgreeToUndo,
    RefuseUndo,
    CancelUndo,
    RequestDraw,
    AgreeToDraw,
    RefuseDraw,
    CancelDraw,
};

/// A request of ours that the peer has to answer.
///
/// Withdrawing it does not settle it, for an agreement may be on its way already. The peer answers a withdrawal with
/// a refusal, and until one or the other has come the position must stay as it is.
class PeerRequest {
public:
    /// How long a withdrawn request holds up the game if the peer says nothing. A link that is silent for so long has
    /// been given up.
    static constexpr std::int64_t patienceMS = 10'000;

    void send() {
        unanswered_ = true;
        withdrawnAtMS_.reset();
    }
    void withdraw(std::int64_t nowMS) { withdrawnAtMS_ = nowMS; }
    /// Takes the answer. False when there was no request.
    bool settle() { return std::exchange(unanswered_, false); }

    bool awaitsAnswer(std::int64_t nowMS) const {
        return unanswered_ && (!withdrawnAtMS_ || nowMS - *withdrawnAtMS_ < patienceMS);
    }

private:
    bool unanswered_ = false;
    std::optional<std::int64_t> withdrawnAtMS_;
};

} // namespace quarro
