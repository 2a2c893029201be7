#pragma once

#include <functional>
#include <optional>

#include "engine/widgets/TextBox.h"
#include "game/app/kit/ModalLayer.h"

namespace desktop {

/// Asks for the player's e-mail address, over everything that the game shows.
class EmailDialog : public quarro::ModalLayer {
public:
    /// Runs exactly once: with the address, or with nothing when the dialog goes away for any other reason.
    using Handler = std::function<void(const std::optional<std::string>&)>;

    explicit EmailDialog(Handler handler);
    /// Null when no scene is running. The handler has then run already.
    static EmailDialog* show(Handler handler);

protected:
    void onEnter() override { box_->focus(); }
    void onExit() override;

private:
    void submit();
    void answer(const std::optional<std::string>& email);

    Handler handler_;
    engine::TextBox* box_;
    engine::Label* note_;
};

} // namespace desktop
