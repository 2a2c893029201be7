/*
 * Runs a bare application on a test device with the desktop's sign-in service and checks what the
 * service reports back. The game side asks through CHNative, a dialog may take an address, and the
 * answer arrives at the listener's native methods as a line in a shared list. Restarting the
 * device on the same options shows what the profile remembers.
 */
#include <gmock/gmock.h>

#include "game/app/bridge/CHNative.h"
#include "game/app/bridge/HostCall.h"
#include "game/app/kit/Look.h"
#include "host/desktop/EmailDialog.h"
#include "host/desktop/SignIn.h"
#include "tests/support/Device.h"

namespace test {
namespace {

using namespace quarro;
using testing::ElementsAre;
using testing::IsEmpty;
using Reports = std::vector<std::string>;

/// An empty screen that notes the host's reports.
class Listener final : public Application {
public:
    explicit Listener(Reports& reports) : reports_(reports) {}

    bool onLaunch() override {
        Engine::current().view() = View{"", screenSize};
        stage().replaceScene(Scene::create());
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
    SurfaceAttributes surfaceAttributes() const override { return {}; }
    std::vector<NativeMethod> nativeMethods() const override {
        // A sign-out is noted as "out", a sign-in as the platform number, a space and the address.
        return {nativeMethod("showLogin", [this] { reports_.emplace_back("out"); }),
                nativeMethod("showLogout", [this](int platform, const std::string& email) {
                    reports_.push_back(std::to_string(platform) + ' ' + email);
                })};
    }

private:
    Reports& reports_;
};

class DesktopSignIn : public testing::Test {
protected:
    DesktopSignIn() { start(); }

    /// Starts the program, again if it is running, on the same profile.
    void start(const std::string& email = {}) {
        // The old device is destroyed before the new one is built, so two never run on the profile
        // together.
        device.emplace(std::make_unique<Listener>(reports), options);
        desktop::serveSignIn(device->host(), email);
        device->settle();
    }

    Reports takeReports() {
        device->settle();
        // Taking empties the list, so an expectation sees only what came since the last one.
        return std::exchange(reports, {});
    }

    DeviceOptions options;
    Reports reports;
    // Declared after the reports so that it is destroyed first, as its listener writes to them by
    // reference.
    std::optional<Device> device;
};

TEST_F(DesktopSignIn, AsksOnceAndRemembersTheAddressUntilTheSignOut) {
    CHNative::googleLogin();
    device->type("ann");
    device->tap("OK");
    EXPECT_TRUE(device->shows("This is not an e-mail address."));
    EXPECT_THAT(takeReports(), IsEmpty());
    // The refused text is still in the box, so this completes it. The trailing space does not
    // reach the report.
    device->type("@example.org ");
    device->press(TextEdit::Kind::Return);
    EXPECT_THAT(takeReports(), ElementsAre("1 ann@example.org"));
    EXPECT_FALSE(device->find<desktop::EmailDialog>());

    // A new run answers from the profile without asking, until the sign-out makes the next run ask
    // again.
    start();
    CHNative::facebookLogin();
    CHNative::facebookLogout();
    EXPECT_THAT(takeReports(), ElementsAre("2 ann@example.org", "out"));

    start();
    CHNative::googleLogin();
    EXPECT_TRUE(device->find<desktop::EmailDialog>());
}

TEST_F(DesktopSignIn, TakesAGivenAddressForThatRunOnly) {
    start("bob@example.org");
    CHNative::googleLogin();
    CHNative::googleLogout();
    CHNative::facebookLogin();
    EXPECT_THAT(takeReports(), ElementsAre("1 bob@example.org", "out", "2 bob@example.org"));

    // No address is given here, so an empty list means that the last run's was not stored.
    start();
    CHNative::googleLogin();
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(DesktopSignIn, ReportsOnceForEachRequestHoweverTheDialogEnds) {
    CHNative::googleLogin();
    device->tap("Cancel");
    EXPECT_THAT(takeReports(), ElementsAre("out"));

    // Two sign-ins without an address and a sign-out make three requests, and so three reports.
    CHNative::googleLogin();
    CHNative::facebookLogin();
    CHNative::facebookLogout();
    EXPECT_THAT(takeReports(), ElementsAre("out", "out", "out"));

    CHNative::googleLogin();
    // A scene pushed over the dialog ends the request at once. Coming back to the first scene
    // brings neither a second report nor the dialog.
    stage().pushScene(Scene::create());
    EXPECT_THAT(takeReports(), ElementsAre("out"));
    stage().popScene();
    EXPECT_THAT(takeReports(), IsEmpty());
    EXPECT_FALSE(device->find<desktop::EmailDialog>());
}

} // namespace
} // namespace test
