#pragma once

namespace quarro {

/// A layer that has something to catch up on after the application was away.
class CHRefreshable {
public:
    /// Called on return to the foreground, if the layer is a direct child of the running scene.
    virtual void refreshScreen() = 0;

protected:
    ~CHRefreshable() = default;
};

} // namespace quarro
