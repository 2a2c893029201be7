#pragma once

#include "game/app/kit/CHPopup.h"

namespace quarro {

/// The root screen. It is built afresh for every change of language or style.
class CHTopMenu : public ColorLayer, public CHPopupDelegate {
public:
    CHTopMenu();
    static Ref<CHTopMenu> create() { return make<CHTopMenu>(); }
    static Ref<Scene> createScene();

    /// Runs a new top menu, in place of the running screen if there is one.
    static void commandStart();
    /// Asks the quit question, if the top menu is the running screen.
    static void commandShowExit();

    void showExitPopup();
    void onPositiveClick(CHPopup* popup) override;
    void onNegativeClick(CHPopup* popup) override;

protected:
    void onEnter() override;

private:
    static Ref<CHMenuItem> createMenuItem(textRegion text, MenuCallback callback);

    void addButtons();
    void menuPressed(MenuItem* button);
    /// Shows a screen over the top menu, after an advertisement if one is due.
    static void open(const std::function<Ref<Scene>()>& createScreen);
    void sparkle();

    /// Sends the requests that go out whenever the menu comes on stage.
    static void greetServer();
    /// Opens the Internet main screen, once the server has confirmed that this build is current.
    static void openInternetGame();
    static void versionCheck();
};

} // namespace quarro
