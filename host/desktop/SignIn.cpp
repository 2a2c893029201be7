/*
 * Answers the game's sign-in and sign-out requests by calling showLogout or showLogin. An address
 * that was given or remembered is reported at once; failing that, an EmailDialog asks, and its
 * handler reports later. Each request first closes a dialog left from an earlier one, so the
 * earlier report precedes the new one.
 */
#include "host/desktop/SignIn.h"

#include "game/net/CHUserInfo.h"
#include "host/desktop/EmailAddress.h"
#include "host/desktop/EmailDialog.h"

namespace desktop {
namespace {

using namespace quarro;

constexpr std::string_view emailSetting = "email";

// The game is told to offer the logout, which is how it learns that the player is signed in.
void reportSignedIn(CHLoginPlatform platform, const std::string& email) {
    Engine::current().callNative("showLogout", {static_cast<int>(platform), email});
}

void reportSignedOut() {
    Engine::current().callNative("showLogin");
}

Weak<EmailDialog>& openDialog() {
    return shared<Weak<EmailDialog>>();
}

/// A sign-in that still waits for the player fails, and reports that itself.
void abandonDialog() {
    if (EmailDialog* dialog = openDialog().get()) dialog->removeFromParent();
}

void signIn(CHLoginPlatform platform, const std::string& givenEmail) {
    abandonDialog();
    // A given address takes precedence over the remembered one and is not stored.
    const std::string known = givenEmail.empty() ? settings().getString(emailSetting) : givenEmail;
    if (isEmailAddress(known)) return reportSignedIn(platform, known);

    // The platform is captured by value because the handler can run long after signIn has
    // returned.
    openDialog() = EmailDialog::show([platform](const std::optional<std::string>& email) {
        if (!email) return reportSignedOut();
        settings().setString(emailSetting, *email);
        reportSignedIn(platform, *email);
    });
}

void signOut(const HostArguments& /*none*/) {
    abandonDialog();
    // An empty text is no address, so the next sign-in asks again unless one was given at the
    // start.
    settings().setString(emailSetting, "");
    reportSignedOut();
}

} // namespace

void serveSignIn(MethodTable& host, const std::string& email) {
    const auto signInWith = [&email](CHLoginPlatform platform) {
        // The address is copied, since these functions outlive the reference passed to
        // serveSignIn.
        return [platform, email](const HostArguments&) { signIn(platform, email); };
    };
    host.defineVoid("googleLogin", "()V", signInWith(CHLoginPlatform::Google));
    host.defineVoid("facebookLogin", "()V", signInWith(CHLoginPlatform::Facebook));
    host.defineVoid("googleLogout", "()V", signOut);
    host.defineVoid("facebookLogout", "()V", signOut);
}

} // namespace desktop
