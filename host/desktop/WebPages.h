#pragma once

#include "engine/platform/MethodTable.h"

namespace desktop {

/// An http or https address with no blank and no control character in it.
bool isWebAddress(std::string_view address);

using Browser = std::function<void(const std::string& address)>;

/// Hands the address to the user's browser as one argument, with no shell between. The browser outlives the game.
void openInBrowser(const std::string& address);

/// Defines `openWeb` and `openUpdatePage`. They open web addresses and nothing else.
void serveWebPages(engine::MethodTable& host, std::string storePage, Browser browser = openInBrowser);

} // namespace desktop
