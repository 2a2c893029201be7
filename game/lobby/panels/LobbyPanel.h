#pragma once

#include "game/lobby/LobbyLook.h"

namespace quarro {

/// The frame of a panel: it covers the main screen with an icon, a title and a button that closes it.
class LobbyPanel : public ColorLayer {
public:
    void setTitle(std::string_view title) { title_->setText(title); }

protected:
    LobbyPanel(ResourceImageTag icon, std::string_view title);

    Menu& menu() const { return *menu_; }
    /// Lets a long title take several lines instead of shrinking.
    void wrapTitle();
    /// Adds the button below a panel's list.
    void addListButton(ResourceImageTag icon, ButtonAction action);

private:
    Label* title_;
    Menu* menu_;
};

} // namespace quarro
