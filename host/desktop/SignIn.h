#pragma once

#include <string>

#include "engine/platform/MethodTable.h"

namespace desktop {

/// Stands in for both sign-in providers, and checks no account: the player is whoever the address says. That is
/// `email` if it is not empty; otherwise a dialog asks for it, and the profile remembers it until the sign-out.
/// Every request gets exactly one report.
void serveSignIn(engine::MethodTable& host, const std::string& email);

} // namespace desktop
