/*
 * Turns the command line into Options, or into an Exit with a status when the program should stop.
 * parseOptions first sets the defaults and ties each option to its field; the checks and
 * converters run later, inside app.parse. The converters throw CLI::ValidationError, so their
 * complaints take the same way out as the library's own: one log line and usageError.
 */
#include "host/desktop/Options.h"

#include <charconv>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "host/desktop/EmailAddress.h"
#include "host/desktop/WebPages.h"

namespace desktop {
namespace {

constexpr int usageError = 2;

// An absolute XDG_DATA_HOME wins, then HOME, then the current folder. For example, /data gives
// /data/quarro, while a HOME of /home/ann gives /home/ann/.local/share/quarro.
std::filesystem::path defaultProfile() {
    // The XDG rules ask to ignore a path that is not absolute.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return std::string(data) + "/quarro";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/quarro";
}

WindowSize readSize(const std::string& text) {
    const auto side = [](std::string_view digits) {
        int pixels = 0;
        const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pixels);
        // The number must fill the whole text, so "960x2" and "540px" fail although they start
        // with digits. An empty text fails as well, because from_chars finds no number in it.
        if (error == std::errc{} && rest == digits.data() + digits.size() && pixels >= 90 && pixels <= 8192) {
            return pixels;
        }
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from 90 to 8192, such as 540x960");
    };
    const std::size_t cross = text.find('x');
    // Without an "x" the second side must be passed as empty. npos + 1 wraps round to 0, so substr
    // would return the whole text again and "540" would be taken for 540x540.
    return {side(text.substr(0, cross)), side(cross == std::string::npos ? "" : text.substr(cross + 1))};
}

/// What is wrong with an address, if anything.
std::string checkAddress(const std::string& address) {
    // To CLI11 an empty result means that the value is accepted; any other text is the complaint.
    return isWebAddress(address) ? "" : "expected an address that starts with http:// or https://";
}

std::string checkEmail(const std::string& email) {
    return isEmailAddress(email) ? "" : "expected an e-mail address, such as ann@example.org";
}

std::string readServer(const std::string& address) {
    return address.ends_with('/') ? address : address + '/';
}

IpAddress readAddress(const std::string& option, const std::string& text) {
    if (const auto address = IpAddress::parse(text)) return *address;
    throw CLI::ValidationError(option, "expected an IP address, such as 192.168.0.12");
}

void addLinkOptions(CLI::App& app, LinkOptions& link) {
    const auto setListen = [&link](const std::string& text) { link.listen = readAddress("--link-listen", text); };
    const auto setPeers = [&link](const std::vector<std::string>& texts) {
        // Addresses from the command line replace the default peers instead of joining them.
        link.peers.clear();
        for (const std::string& text : texts) link.peers.push_back(readAddress("--link-peer", text));
    };
    // The upper limit leaves room for the whole run of ports. If portCount were 4, the highest
    // first port would be 65532, and the run would end at 65535.
    app.add_option("--link-port", link.firstPort,
                   "The first of the " + std::to_string(LinkOptions::portCount) + " ports on which linked games meet")
        ->check(CLI::Range(1, 65536 - LinkOptions::portCount).description(""))
        ->type_name("N")
        ->capture_default_str();
    app.add_option_function<std::string>("--link-listen", setListen, "The address on which to host a linked game")
        ->type_name("ADDR")
        ->default_str(link.listen.text());
    // The help text shows the first default peer, so the list must not be empty when this runs.
    app.add_option_function<std::vector<std::string>>("--link-peer", setPeers,
                                                      "The machines on which to look for hosts")
        ->type_name("ADDR")
        ->default_str(link.peers.front().text());
}

} // namespace

std::variant<Options, Exit> parseOptions(int argc, const char* const* argv) {
    // The converters do not run on defaults, so this server address must already end with "/". The
    // lambdas below refer to this object, which therefore has to stay in place until parsing is
    // over.
    Options options{.profile = defaultProfile(), .server = "http://127.0.0.1:8642/"};

    CLI::App app("Quarro: chess for two people", "quarro");
    app.set_version_flag("--version", "Quarro " QUARRO_VERSION);
    app.add_option("--profile", options.profile, "The folder for settings and saved games")
        ->type_name("DIR")
        ->default_str(options.profile.string());
    app.add_option_function<std::string>(
           "--size", [&](const std::string& text) { options.size = readSize(text); }, "The window's size")
        ->type_name("WxH");
    app.add_option_function<std::string>(
           "--server", [&](const std::string& text) { options.server = readServer(text); }, "The game server")
        ->type_name("URL")
        ->check(checkAddress)
        ->default_str(options.server);
    // The check sees only a value that was given. Without the option the field stays empty, which
    // means that the player is asked.
    app.add_option("--email", options.email, "The address to sign in with; without it the game asks for one")
        ->type_name("ADDRESS")
        ->check(checkEmail);
    // The environment variable supplies the page when the option is not on the command line.
    app.add_option("--more-games", options.moreGamesPage, "The page that the top menu's round button opens")
        ->type_name("URL")
        ->check(checkAddress)
        ->envname("QUARRO_MORE_GAMES");
    app.add_option("--store", options.storePage, "The page that offers a newer version")
        ->type_name("URL")
        ->check(checkAddress)
        ->envname("QUARRO_STORE");
    addLinkOptions(app, options.link);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // CLI::Success derives from CLI::ParseError, so it must be caught first; otherwise --help
        // and --version would end as usage errors. app.exit prints the requested text and returns
        // the status.
        return Exit{app.exit(request)};
    } catch (const CLI::ParseError& error) {
        engine::log(std::string("quarro: ") + error.what() + " (see --help)");
        return Exit{usageError};
    }
    return options;
}

} // namespace desktop
