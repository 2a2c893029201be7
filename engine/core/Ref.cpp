/*
 * Deletes an object at its last release, once its Weak pointers read null.
 */
#include "engine/core/Ref.h"

namespace engine {

void Object::release() const {
    if (--references_ > 0) return;
    lifetime_.reset();
    delete this;
}

} // namespace engine
