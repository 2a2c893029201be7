#pragma once

#include "engine/Application.h"
#include "game/Util/Prelude.h"

namespace quarro {

/// The game as the engine sees it. Its launch shows no screen: the first comes with the host's `gameStart`.
class CHApplication final : public Application {
public:
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
    SurfaceAttributes surfaceAttributes() const override;
    /// All that a host, on the desktop or in Java, may call.
    std::vector<NativeMethod> nativeMethods() const override;

    static void writeAdClickedTime();
    static void payCoinReward();
    static void onAdbuddizFetch(bool success, const std::string& message);
};

} // namespace quarro
