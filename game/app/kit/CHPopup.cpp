/*
 * Builds message boxes with one or two buttons, all from the same two-button popup. The factories
 * differ in three things: the captions, whether the popup shows itself, and whether a press closes
 * it. Each ends in `createYesNoPopup` with two handlers, which fills in the message and the
 * handlers; `menuPressed` later picks one of these by the button's tag. Delegates are served by
 * wrapping their methods in handlers, so there is one path for both styles.
 */
#include "game/app/kit/CHPopup.h"

#include "engine/Engine.h"

namespace quarro {
namespace {

using Handler = CHPopup::Handler;

// The error popups have these captions in every language.
constexpr std::string_view retryCaption = "재시도";
constexpr std::string_view cancelCaption = "취소";
constexpr std::string_view exitCaption = "종료";
constexpr std::string_view okCaption = "확인";

// Turns a delegate's method into a handler. The delegate is captured as a bare pointer, so it must
// stay valid for as long as the popup can be pressed; null gives a handler that does nothing.
template <auto Report> Handler reportTo(CHPopupDelegate* delegate) {
    return [delegate](CHPopup* popup) {
        if (delegate) (delegate->*Report)(popup);
    };
}

// The handler runs first, while the popup is still in its scene, and the removal follows. An empty
// handler is accepted, so a button without one still closes the popup.
Handler closingAfter(Handler handler) {
    return [handler = std::move(handler)](CHPopup* popup) {
        if (handler) handler(popup);
        popup->removeFromParent();
    };
}

// Without a running scene the popup comes back unattached, and nothing appears.
Ref<CHPopup> shown(Ref<CHPopup> popup) {
    popup->showOverScene(CHPopup::sceneZOrder);
    return popup;
}

} // namespace

CHPopup::CHPopup() {
    addPanel();
    message_ = place(makeLabel("text", 48, colors::black), {540, 1110});
    message_->setBox({780, 1520}, TextAlign::Centre, VerticalAlign::Centre);

    Menu* menu = addChild(Menu::create());
    const auto button = [this](textRegion caption) {
        return ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, caption, 56,
                                              std::bind_front(&CHPopup::menuPressed, this));
    };
    positiveButton_ = addButton(*menu, button(textRegion::Yes), {360, 550}, PopupButton::Positive);
    negativeButton_ = addButton(*menu, button(textRegion::No), {760, 550}, PopupButton::Negative);
}

// Starts from the two-button popup, hides the negative button and moves the positive one from x
// 360 to 540, the middle of the 1080 wide screen. The hidden button stays a child, so `setLabel`
// can go on writing to both captions.
Ref<CHPopup> CHPopup::withOneButton(std::string_view message, std::string_view caption, Handler onPress) {
    auto popup = createYesNoPopup(message, std::move(onPress), nullptr);
    popup->positiveButton_->caption()->setText(caption);
    popup->positiveButton_->setPosition({540, 550});
    popup->negativeButton_->setVisible(false);
    return popup;
}

Ref<CHPopup> CHPopup::createYesNoPopup(std::string_view message, Handler onYes, Handler onNo) {
    auto popup = create();
    popup->message_->setText(message);
    popup->onPositive_ = std::move(onYes);
    popup->onNegative_ = std::move(onNo);
    return popup;
}

Ref<CHPopup> CHPopup::createYesNoPopup(std::string_view message, CHPopupDelegate* delegate) {
    return createYesNoPopup(message, reportTo<&CHPopupDelegate::onPositiveClick>(delegate),
                            reportTo<&CHPopupDelegate::onNegativeClick>(delegate));
}

Ref<CHPopup> CHPopup::createOKPopup(std::string_view message, CHPopupDelegate* delegate) {
    return withOneButton(message, CHLanguage::getText(textRegion::Ok),
                         reportTo<&CHPopupDelegate::onPositiveClick>(delegate));
}

// The press is reported as `onPositiveClick`, although the caption reads Cancel.
Ref<CHPopup> CHPopup::createCancelPopup(std::string_view message, CHPopupDelegate* delegate) {
    return withOneButton(message, CHLanguage::getText(textRegion::Cancel),
                         reportTo<&CHPopupDelegate::onPositiveClick>(delegate));
}

Ref<CHPopup> CHPopup::createCancelPopup(std::string_view message) {
    // A member pointer fits a `Handler`, which calls it on the popup it is given.
    return withOneButton(message, CHLanguage::getText(textRegion::Cancel), &CHPopup::removeFromParent);
}

// The handlers are passed on unwrapped: after a retry or a cancel the popup stays until the
// handler takes it down. An empty handler leaves its button without effect.
Ref<CHPopup> CHPopup::createErrorRetry(std::string_view message, Handler onRetry, Handler onCancel) {
    auto popup = createYesNoPopup(message, std::move(onRetry), std::move(onCancel));
    popup->setLabel(retryCaption, cancelCaption);
    return shown(popup);
}

Ref<CHPopup> CHPopup::createYes(std::string_view message, Handler onYes) {
    return shown(withOneButton(message, CHLanguage::getText(textRegion::Yes), std::move(onYes)));
}

Ref<CHPopup> CHPopup::createErrorExit(std::string_view message) {
    return shown(withOneButton(message, exitCaption, [](CHPopup* popup) {
        popup->removeFromParent();
        stage().end();
    }));
}

Ref<CHPopup> CHPopup::createErrorOK(std::string_view message) {
    return shown(withOneButton(message, okCaption, &CHPopup::removeFromParent));
}

Ref<CHPopup> CHPopup::simpleYes(std::string_view message, Handler onYes) {
    // `createYes` alone would leave the popup open; the wrapper adds the closing.
    return createYes(message, closingAfter(std::move(onYes)));
}

Ref<CHPopup> CHPopup::simpleYesNo(std::string_view message, Handler onYes, Handler onNo) {
    return shown(createYesNoPopup(message, closingAfter(std::move(onYes)), closingAfter(std::move(onNo))));
}

void CHPopup::setLabel(std::string_view positive, std::string_view negative) {
    positiveButton_->caption()->setText(positive);
    negativeButton_->caption()->setText(negative);
}

void CHPopup::menuPressed(MenuItem* button) {
    // Whatever is not tagged Positive counts as negative. A missing handler makes the press do
    // nothing, and the popup stays.
    const Handler& handler = button->tag<PopupButton>() == PopupButton::Positive ? onPositive_ : onNegative_;
    if (handler) handler(this);
}

} // namespace quarro
