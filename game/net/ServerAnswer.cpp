/*
 * Reads the result code of an answer and, on failure, picks the exit popup that shows it or the
 * one for unreadable answers.
 */
#include "game/net/ServerAnswer.h"

#include "game/app/kit/CHPopup.h"

namespace quarro {

std::optional<ResultCode> ServerAnswer::code() const {
    const auto number = envelope_["result_code"].integer();
    if (!number) return std::nullopt;
    return static_cast<ResultCode>(*number);
}

bool ServerAnswer::acceptOrShowExit() const {
    // Code 0 without a result also fails here, and the popup then shows 0.
    if (!succeeded()) showExitPopup();
    return succeeded();
}

void ServerAnswer::showExitPopup() const {
    const auto failure = code();
    if (!failure) return showUnreadablePopup();
    CHPopup::createErrorExit(std::to_string(static_cast<int>(*failure)));
}

void ServerAnswer::showUnreadablePopup() {
    CHPopup::createErrorExit("Error: http ");
}

} // namespace quarro
