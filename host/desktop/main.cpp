/*
 * Prepares the process, reads the options and plays the game in one window until the window's loop
 * returns. play() checks the folders, builds what the engine is given, defines the host's methods,
 * and only then launches. Its locals are destroyed in reverse order, so the push and link services
 * go before the engine, and the engine before the window, clock and HTTP client that it was given.
 * A failure on the way is logged and becomes the exit status.
 */
#include <csignal>
#include <cstdlib>

#include <malloc.h>
#include <unistd.h>

#include "backend/CurlHttpClient.h"
#include "backend/SoftwareGraphics.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/MethodTable.h"
#include "game/app/shell/CHApplication.h"
#include "host/desktop/PushService.h"
#include "host/desktop/SignIn.h"
#include "host/desktop/WebPages.h"
#include "host/desktop/Window.h"
#include "host/desktop/link/LinkService.h"

namespace {

using namespace desktop;

int fail(const std::string& reason) {
    engine::log("quarro: " + reason);
    return EXIT_FAILURE;
}

std::filesystem::path assetsFolder() {
    std::error_code ignored;
    // Goes two levels up from the program: /usr/bin/quarro gives /usr/share/quarro/assets. If the
    // link cannot be read the path is empty, and the result is relative to the working directory.
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "share/quarro/assets";
}

int play(const Options& options) {
    const std::filesystem::path assets = assetsFolder();
    if (!engine::files::exists(assets / "image")) return fail("cannot find the pictures in " + assets.string());
    // Making files in a folder takes the right to search it as well as to write to it.
    if (!engine::files::createFolder(options.profile) || ::access(options.profile.c_str(), W_OK | X_OK) != 0) {
        return fail("cannot write to the profile folder " + options.profile.string());
    }

    backend::SoftwareGraphics graphics;
    auto application = std::make_unique<quarro::CHApplication>();
    // The application is asked for its surface attributes here because it is moved into the engine
    // below.
    const auto window = Window::open(options.size, application->surfaceAttributes());
    if (!window) return fail("cannot open a window; is there a display?");

    engine::SystemClock clock;
    backend::CurlHttpClient http;
    engine::MethodTable host;
    engine::Engine engine({.clock = clock,
                           .graphics = graphics,
                           .http = http,
                           .host = host,
                           .assets = assets,
                           .profile = options.profile,
                           .options = {{"server", options.server}, {"more-games", options.moreGamesPage}},
                           .wake = [&window] { window->wake(); }},
                          std::move(application));
    engine.view() = engine::View{Window::title};
    // The answer goes back to the game as a native call of its own, not as a result.
    host.defineVoid("initGame", "()V", [&engine](const engine::HostArguments&) { engine.callNative("gameStart"); });
    serveSignIn(host, options.email);
    serveWebPages(host, options.storePage);
    LinkService link(host, engine, options.link);

    if (!engine.launch()) return fail("the game could not start");
    // After the launch, so that a waiting push finds the first screen there.
    PushService push(host, engine);
    window->run(engine);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    // Writing to a connection that the other side has closed then fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // A browser that the game opens must not inherit the lock that keeps a local server running.
    ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    // Decoded pictures are large and short-lived. With a fixed threshold their memory goes back to the system.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);

    const auto request = parseOptions(argc, argv);
    // The command line may already settle the matter, and then no window is opened.
    if (const auto* exit = std::get_if<Exit>(&request)) return exit->status;
    return play(std::get<Options>(request));
}
