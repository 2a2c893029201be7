#pragma once

namespace quarro {

enum class CHLoginPlatform;

/// Hears the host's sign-in reports. Each operation is named after the button that the player needs next.
class GButtonDelegate {
public:
    /// The player is signed out.
    virtual void showLogin() = 0;
    /// The player has signed in.
    virtual void showLogout(CHLoginPlatform platform) = 0;

protected:
    ~GButtonDelegate() = default;
};

} // namespace quarro
