#include "tests/support/Lobby.h"

#include <gtest/gtest.h>

#include "game/app/resources/CHLanguage.h"
#include "game/net/CHUserInfo.h"
#include "host/desktop/SignIn.h"

namespace test {

using namespace quarro;

void signIn(App& app, const std::string& email) {
    desktop::serveSignIn(app.host(), email);
    app.tap(CHLanguage::getText(textRegion::InternetGame));
    // A profile that has signed in before does so again by itself.
    if (!CHUserInfo::current().isSignedIn()) app.tap(lobby::google);
    if (app.shows(CHLanguage::getText(textRegion::AskRegister))) app.tap(CHLanguage::getText(textRegion::Yes));
    app.wait(300ms);
    ASSERT_FALSE(CHUserInfo::current().nick.empty()) << "Not signed in: " << testing::PrintToString(app.texts());
}

} // namespace test
