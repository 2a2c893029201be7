/*
 * Asks for an address in a text box and turns whatever ends the dialog into one call of the
 * handler. The OK button and the return key both lead to submit, which answers with an acceptable
 * address or shows a complaint and leaves the dialog open. Cancel merely removes the dialog, and
 * onExit then gives the empty answer. All these ways meet in answer, which gives up the handler
 * before calling it, so later arrivals find nothing to run.
 */
#include "host/desktop/EmailDialog.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "game/Util/ZemUtil.h"
#include "game/app/kit/CHPopup.h"
#include "host/desktop/EmailAddress.h"

namespace desktop {
namespace {

using namespace quarro;

struct Wording {
    std::string_view title;
    std::string_view note;
    std::string_view complaint;
};

/// The game's texts have none for this dialog, which only the desktop shows.
constexpr auto wordings = tableOf<lang, Wording>({
    {"이메일 주소", "친구들이 이 주소로 나를 찾습니다. 메일은 보내지 않습니다.", "올바른 이메일 주소가 아닙니다."},
    {"Your e-mail address", "Friends find you by this address.\nNo mail is sent to it.",
     "This is not an e-mail address."},
    {"Ваш адрес эл. почты", "По этому адресу вас найдут друзья. Письма на него не отправляются.",
     "Это не адрес электронной почты."},
    {"Tu correo electrónico", "Tus amigos te encontrarán por esta dirección. No se enviará ningún correo.",
     "Esto no es una dirección de correo."},
    {"O seu e-mail", "Os amigos encontram você por este endereço. Nenhum e-mail será enviado.",
     "Isto não é um endereço de e-mail."},
    {"আপনার ইমেইল ঠিকানা", "বন্ধুরা এই ঠিকানা দিয়ে আপনাকে খুঁজে পাবে। কোনো মেইল পাঠানো হবে না।",
     "এটি সঠিক ইমেইল ঠিকানা নয়।"},
    {"Twój adres e-mail", "Po tym adresie znajdą cię znajomi. Nie wyślemy na niego żadnej wiadomości.",
     "To nie jest adres e-mail."},
});
// A row with an empty text stops the build, rather than leaving a blank label in one language.
static_assert(std::ranges::none_of(wordings, [](const Wording& wording) {
    return wording.title.empty() || wording.note.empty() || wording.complaint.empty();
}));

// The language's number is the index, so the rows of the table must stand in the order of the
// values of lang.
const Wording& wording() {
    return wordings.at(static_cast<std::size_t>(CHLanguage::getLanguage()));
}

/// A box in which the return key submits the text.
class AddressBox final : public TextBox {
public:
    explicit AddressBox(std::function<void()> onReturn)
        : TextBox({800, 150}, CHResource::getImage(ResourceImageTag::BlankFrame), 52, CHResource::getTextColor()),
          onReturn_(std::move(onReturn)) {
        // Slightly more than the 254 that isEmailAddress accepts. An address of 255 ASCII
        // characters thus draws the complaint instead of being cut to one that passes.
        setMaxLength(256);
    }

private:
    void onEdit(const TextEdit& edit) override {
        edit.kind == TextEdit::Kind::Return ? onReturn_() : TextBox::onEdit(edit);
    }

    std::function<void()> onReturn_;
};

} // namespace

// Its panel hides the game's own popup, which has dimmed the screen already.
EmailDialog::EmailDialog(Handler handler) : ModalLayer(/*dimming=*/0), handler_(std::move(handler)) {
    addPanel();
    place(makeLabel(wording().title, 64), {540, 1330})->setMaxWidth(800);
    box_ = place(make<AddressBox>([this] { submit(); }), {540, 1100});
    note_ = place(makeLabel(wording().note, 44), {540, 850});
    note_->setBox({760, 260}, TextAlign::Centre, VerticalAlign::Top);

    Menu* menu = addChild(Menu::create());
    const auto button = [](textRegion caption, MenuCallback callback) {
        return ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, caption, 56, std::move(callback));
    };
    menu->place(button(textRegion::Ok, [this](MenuItem*) { submit(); }), {340, 550});
    menu->place(button(textRegion::Cancel, [this](MenuItem*) { removeFromParent(); }), {740, 550});
}

EmailDialog* EmailDialog::show(Handler handler) {
    // This reference keeps the dialog alive through the test below, even if no scene took it. The
    // pointer returned owns nothing, so a caller that keeps it must allow for the dialog's
    // removal.
    const auto dialog = make<EmailDialog>(std::move(handler));
    dialog->showOverScene(CHPopup::sceneZOrder + 1);
    if (dialog->isOnStage()) return dialog.get();
    dialog->answer(std::nullopt);
    return nullptr;
}

void EmailDialog::submit() {
    std::string email = box_->text();
    if (isEmailAddress(ZemUtil::trim(email))) return answer(email);
    // The handler is still in place here, so the player can correct the text and submit again.
    note_->setText(wording().complaint);
    note_->setColor(colors::red);
    box_->focus();
}

void EmailDialog::onExit() {
    answer(std::nullopt);
}

void EmailDialog::answer(const std::optional<std::string>& email) {
    // Taking the handler out first guards against re-entry. After a good address, removeFromParent
    // leads to onExit, which calls answer again and returns at the test below. On Cancel, onExit
    // comes first and its call is the one that runs the handler.
    const Handler handler = std::exchange(handler_, nullptr);
    if (!handler) return;
    handler(email);
    removeFromParent();
}

} // namespace desktop
