/*
 * Finds a field of a form by its name and undoes the percent-encoding; the first one that can be
 * decoded wins.
 */
#include "server/protocol/Form.h"

#include <cstdlib>

#include <event2/http.h>

#include "engine/core/Handle.h"
#include "game/Util/ZemUtil.h"

namespace quarro::server {

std::optional<std::string> formField(std::string_view form, std::string_view name) {
    // With the '=' included, a search for "id" passes over "idx=5".
    const std::string start = std::string(name) + '=';
    for (const std::string& field : ZemUtil::divideToken(form, "&")) {
        if (!field.starts_with(start)) continue;
        std::size_t size = 0;
        // The 0 leaves a plus sign as it is. The size keeps a value whole that contains a zero
        // byte.
        const engine::Handle<char, std::free> value(evhttp_uridecode(field.c_str() + start.size(), 0, &size));
        if (value) return std::string(value.get(), size);
    }
    return std::nullopt;
}

} // namespace quarro::server
