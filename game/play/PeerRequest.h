#pragma once

#include <cstdint>
#include <optional>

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
/// a refusal, and until one or the other has come the position must stay as it is. Once patience has run out a new
/// request may follow, and the answers then come in the order of the requests.
class PeerRequest {
public:
    /// How long a withdrawn request holds up the game if the peer says nothing. A link that is silent for so long has
    /// been given up.
    static constexpr std::int64_t patienceMS = 10'000;

    void send() {
        ++unanswered_;
        withdrawnAtMS_.reset();
    }
    void withdraw(std::int64_t nowMS) { withdrawnAtMS_ = nowMS; }
    /// Whether the next answer is for an earlier request than the one that is open now.
    bool answersAnEarlierRequest() const { return unanswered_ > 1; }
    /// Takes the answer to the earliest request still open. False when there was no request.
    bool settle() {
        if (unanswered_ == 0) return false;
        --unanswered_;
        return true;
    }

    bool awaitsAnswer(std::int64_t nowMS) const {
        return unanswered_ > 0 && (!withdrawnAtMS_ || nowMS - *withdrawnAtMS_ < patienceMS);
    }

private:
    int unanswered_ = 0;
    std::optional<std::int64_t> withdrawnAtMS_;
};

} // namespace quarro
