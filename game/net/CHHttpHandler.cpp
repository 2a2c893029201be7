/*
 * Posts encrypted commands and brings each answer back to its caller by the request's tag.
 * requestHttp files the callback in pending_ and sends; onRespondHttp takes it out again, decrypts
 * the body, samples the server's clock and runs the callback. A failed request that is not silent
 * stays in pending_ while a popup lets the player send it again or give up.
 */
#include "game/net/CHHttpHandler.h"

#include <cstdlib>

#include "game/Util/ZemUtil.h"
#include "game/app/bridge/CHCommon.h"
#include "game/app/kit/CHBufferingLayer.h"
#include "game/app/kit/CHPopup.h"
#include "game/app/resources/CHLanguage.h"
#include "game/net/CHInternetTimer.h"
#include "game/net/wire/ZemCrypto.h"

namespace quarro {
namespace {

constexpr std::string_view defaultHost = "http://127.0.0.1:8642/";
constexpr std::string_view tagAlphabet = "0123456789!@#$%^&*ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int tagLetters = 12;

// In a form body a plus sign stands for a space, so "a+b" must travel as "a%2Bb" or the encrypted
// text would arrive changed. An empty command gives an empty body.
std::string formFor(std::string_view command) {
    if (command.empty()) return {};
    return "request=" + ZemCrypto::replace(ZemCrypto::encrypt(command), "+", "%2B") + "&os=android";
}

// The time the request carried and the server's time form one sample. A retried request still
// carries its first time, so its trip looks long and loses to a quicker sample.
void sampleServerClock(const ServerAnswer& answer) {
    const auto deviceTime = answer.params()["device_time"].integer();
    const auto serverTime = answer.currentTime();
    if (answer.code() == ResultCode::Success && deviceTime && serverTime)
        CHInternetTimer::getInstance().putTimeData(*deviceTime, *serverTime);
}

} // namespace

std::string CHHttpHandler::HOST() {
    std::string address = Engine::current().option("server", defaultHost);
    if (!address.ends_with('/')) address += '/';
    return address;
}

// lrand48 is never negative, so the remainder is a valid index. A length of zero or less gives an
// empty text.
std::string CHHttpHandler::createRandomString(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += tagAlphabet[lrand48() % tagAlphabet.size()];
    return text;
}

void CHHttpHandler::requestHttp(std::string address, std::string_view command, AnswerFunction callback, bool silent,
                                Cover cover) {
    const HttpRequest request{.url = std::move(address),
                              .body = formFor(command),
                              .tag =
                                  createRandomString(tagLetters) + '.' + std::to_string(CHCommon::getMilliSeconds())};
    // Filed before sending, so that even an immediate answer finds its entry.
    getInstance().pending_.emplace(request.tag, Callback{silent, cover, request, std::move(callback)});
    if (cover == Cover::Screen) CHBufferingLayer::show();
    getInstance().send(request);
}

void CHHttpHandler::send(const HttpRequest& request) {
    Engine::current().send(request, [this](const HttpResponse& response) { onRespondHttp(response); });
}

void CHHttpHandler::onRespondHttp(const HttpResponse& response) {
    // Empty for a tag that is not pending and for a failure whose retry popup has just opened; no
    // callback runs in either case.
    const auto entry = getCallback(response);
    if (entry) {
        std::string body = response.body;
        const std::string plainText = ZemCrypto::decrypt(ZemUtil::trim(body));
        // Sampled before the callback, which may already ask for the server's time.
        sampleServerClock(ServerAnswer(plainText));
        if (entry->callback) entry->callback(plainText);
    }
    if (!entry || entry->cover == Cover::Screen) CHBufferingLayer::hide();
}

/// Takes the request out of the table, unless it failed and the player may still retry it.
std::optional<CHHttpHandler::Callback> CHHttpHandler::getCallback(const HttpResponse& response) {
    const auto entry = pending_.find(response.tag);
    if (entry == pending_.end()) return std::nullopt;
    // The entry stays in the table here, because a retry is sent under the same tag and its answer
    // must find the callback.
    if (response.status != HttpResponse::ok && !entry->second.silent) {
        offerRetry(entry->second.request, response.status);
        return std::nullopt;
    }
    // Taking the entry out means that a second answer with this tag finds nothing, so the callback
    // cannot run twice.
    return std::move(pending_.extract(entry).mapped());
}

void CHHttpHandler::offerRetry(const HttpRequest& request, int status) {
    const auto retry = [this, request](CHPopup* popup) {
        send(request); // With its token, by which the server knows what it has already carried out.
        popup->removeFromParent();
    };
    // Giving up removes the entry and hands its callback an empty text.
    const auto cancel = [this, tag = request.tag](CHPopup* popup) {
        if (const auto entry = pending_.extract(tag); entry && entry.mapped().callback) entry.mapped().callback("");
        popup->removeFromParent();
    };
    CHPopup::createErrorRetry('(' + std::to_string(status) + ')' + CHLanguage::getText(textRegion::PoorConnection),
                              retry, cancel);
}

// The command is encrypted into the form before this returns, so a temporary string will do. The
// handler also runs, with an answer made from empty text, when the player gives up.
void askServer(std::string_view command, AnswerHandler handler, bool silent, Cover cover) {
    const auto read = [handler = std::move(handler)](const std::string& text) { handler(ServerAnswer(text)); };
    CHHttpHandler::requestHttp(CHHttpHandler::HANDLER(), command, read, silent, cover);
}

} // namespace quarro
