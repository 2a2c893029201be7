#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/Engine.h"
#include "game/Util/Prelude.h"

namespace quarro {

/// Wraps what a screen wants done later, so that nothing happens once the screen has closed. A screen that is
/// merely covered by another is still open. `function` is a lambda, which may capture the screen, or a member.
template <std::derived_from<Node> Screen, class Function> auto whileOpen(Screen* screen, Function function) {
    return [weak = Weak<Screen>(screen), function = std::move(function)](const auto&... arguments) {
        const Ref<Screen> open = weak.get();
        if (!open || !stage().holds(*open)) return;
        if constexpr (std::is_member_function_pointer_v<Function>) {
            std::invoke(function, *open, arguments...);
        } else {
            function(arguments...);
        }
    };
}

} // namespace quarro
