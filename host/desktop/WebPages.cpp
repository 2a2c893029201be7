/*
 * Lets the game open pages in the user's browser. Both host methods pass through one check of the
 * address before the browser is called.
 */
#include "host/desktop/WebPages.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"

namespace desktop {

bool isWebAddress(std::string_view address) {
    // The byte is taken as unsigned: as a negative char, each byte of a UTF-8 letter would count
    // as a control character.
    const auto isBlankOrControl = [](unsigned char byte) { return byte <= ' ' || byte == 0x7F; };
    return (address.starts_with("http://") || address.starts_with("https://")) &&
           std::ranges::none_of(address, isBlankOrControl);
}

void openInBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) engine::log(std::string("Cannot open the browser: ") + SDL_GetError());
}

void serveWebPages(engine::MethodTable& host, std::string storePage, Browser browser) {
    const auto open = [browser = std::move(browser)](const std::string& address) {
        // Other addresses are dropped silently. That includes an empty store page, so
        // openUpdatePage then does nothing.
        if (isWebAddress(address)) browser(address);
    };
    host.defineVoid("openWeb", "(Ljava/lang/String;)V",
                    [open](const engine::HostArguments& arguments) { open(std::get<std::string>(arguments[0])); });
    host.defineVoid("openUpdatePage", "()V",
                    [open, storePage = std::move(storePage)](const engine::HostArguments&) { open(storePage); });
}

} // namespace desktop
