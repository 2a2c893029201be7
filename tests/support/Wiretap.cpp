#include "tests/support/Wiretap.h"

#include "game/net/wire/ZemCrypto.h"

namespace test {

using namespace quarro;

namespace {

Json commandIn(std::string_view form) {
    const std::string_view field = form.substr(0, form.find('&'));
    return Json::parse(ZemCrypto::decrypt(ZemCrypto::replace(field.substr(field.find('=') + 1), "%2B", "+")));
}

} // namespace

void Wiretap::post(engine::HttpRequest request, engine::HttpCallback done) {
    const std::string name = commandIn(request.body)["command"].string().value_or("?");
    names_ += (names_.empty() ? "" : " ") + name;
    requests_[name] = request;

    const auto forged = forged_.find(name);
    if (forged == forged_.end()) return client_.post(std::move(request), std::move(done));
    done({.status = forged->second.status, .body = forged->second.body, .tag = request.tag});
}

void Wiretap::forgeResponse(const std::string& command, int status, std::string body) {
    forged_[command] = {.status = status, .body = std::move(body)};
}

void Wiretap::forgeAnswer(const std::string& command, std::string_view plainText) {
    forgeResponse(command, engine::HttpResponse::ok, ZemCrypto::encrypt(plainText));
}

void Wiretap::forgeResult(const std::string& command, std::string_view result) {
    forgeAnswer(command, R"({"result_code":0,"current_time":0,"result":)" + std::string(result) + '}');
}

Json Wiretap::lastParams(const std::string& command) const {
    return commandIn(lastRequest(command).body)["params"];
}

} // namespace test
