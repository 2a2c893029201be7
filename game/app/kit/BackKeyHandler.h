#pragma once

namespace quarro {

/// A layer with a way back of its own where the back key would otherwise do nothing.
class BackKeyHandler {
public:
    /// Called on the back key, if the layer is a direct child of the running scene and the top menu is not shown.
    virtual void onBackKey() = 0;

protected:
    ~BackKeyHandler() = default;
};

} // namespace quarro
