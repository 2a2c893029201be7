/*
 * Gives the screens clock times as text, the record of the last ad click and a plain button. The
 * click time is kept in the settings and, once read or written, in the shared CHCommon as well,
 * from where later reads take it. showInterAd compares it with the device clock before it asks the
 * host for an ad.
 */
#include "game/app/bridge/CHCommon.h"

#include <array>
#include <ctime>

#include "engine/Engine.h"
#include "engine/widgets/Label.h"
#include "game/Util/ZemUtil.h"
#include "game/app/resources/CHLanguage.h"

namespace quarro {
namespace {

constexpr std::string_view adClickKey = "ad_click_time";
constexpr std::chrono::seconds adFreeTime = 24h;

std::string twoDigits(int number) {
    return (number > 9 ? "" : "0") + std::to_string(number);
}

} // namespace

CHCommon& CHCommon::current() {
    return shared<CHCommon>();
}

std::int64_t CHCommon::getMilliSeconds() {
    return Engine::current().platform().clock.wallTime() / 1ms;
}

int CHCommon::getCurrentDeviceTime() {
    return static_cast<int>(getMilliSeconds() / 1000);
}

std::string CHCommon::convertTimeString(int seconds) {
    return twoDigits(seconds / 60) + ':' + twoDigits(seconds % 60);
}

std::string CHCommon::convertTimestampToString(int unixSeconds) {
    return formatLocalTime(unixSeconds, "%Y-%m-%d %H:%M");
}

std::string CHCommon::formatLocalTime(int unixSeconds, const char* pattern) {
    const std::time_t time = unixSeconds;
    std::tm local{};
    localtime_r(&time, &local);
    std::array<char, 32> text{};
    // strftime returns the number of characters written, or 0 when they do not fit, and that count
    // sets the length of the string.
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &local)};
}

void CHCommon::writeAdClickTime() {
    const int now = getCurrentDeviceTime();
    settings().setString(adClickKey, std::to_string(now));
    // Without this, a time read earlier in the run would hide the new click from showInterAd until
    // the next launch.
    current().cachedAdClickTime_ = now;
}

int CHCommon::readAdClickTime() {
    int& time = current().cachedAdClickTime_;
    // A text without a number reads as 0, and one too large for an int gives nothing and becomes 0
    // too, so both count as no click.
    if (time == notRead) time = ZemUtil::leadingInteger(settings().getString(adClickKey)).value_or(0);
    return time;
}

void CHCommon::showInterAd() {
    // Widened first, so that the subtraction cannot overflow an int. With no click the difference
    // is the whole time since 1970, far more than a day; at exactly 86400 seconds the ad is still
    // held back.
    const std::chrono::seconds sinceClick(std::int64_t{getCurrentDeviceTime()} - readAdClickTime());
    if (sinceClick > adFreeTime) CHNative::interAd();
}

Ref<MenuItem> CHCommon::makeBlackBackMenuItem(std::string_view text, MenuCallback callback) {
    const auto label = Label::create(text, 48, colors::white, CHLanguage::getFont());
    const Size area{label->size().width * 1.5F, label->size().height * 2};

    auto item = make<MenuItem>(std::move(callback));
    item->setSize(area);
    item->addChild(ColorLayer::create(colors::black, area), -100);
    item->place(label, area.centre());
    return item;
}

} // namespace quarro
