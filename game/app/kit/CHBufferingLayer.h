#pragma once

#include "game/app/kit/ModalLayer.h"

namespace quarro {

/// The busy overlay. There is at most one, and waits are not counted: the first `hide` removes it.
class CHBufferingLayer : public ModalLayer {
public:
    CHBufferingLayer();
    static Ref<CHBufferingLayer> create() { return make<CHBufferingLayer>(); }

    /// Covers the running scene, if there is one, below its message popups.
    static void show();
    static void hide();
};

} // namespace quarro
