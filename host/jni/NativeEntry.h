#pragma once

#include <ffi.h>

#include "engine/core/Handle.h"
#include "engine/platform/Host.h"
#include "host/jni/Java.h"

namespace jni {

/// The C function that Java calls for one native method. It is put together from the method's signature, so the
/// application's table is the only list of them.
class NativeEntry {
public:
    using Receiver = std::function<void(const std::string& name, engine::HostArguments arguments)>;

    NativeEntry(const engine::NativeMethod& method, Receiver receiver);
    NativeEntry(const NativeEntry&) = delete;
    NativeEntry& operator=(const NativeEntry&) = delete;

    /// A class that does not declare the method goes without it. False when the function could not be made.
    [[nodiscard]] bool registerWith(JNIEnv& env, jclass owner);

private:
    static void enter(ffi_cif* interface, void* result, void** values, void* self);

    std::string name_;
    std::string signature_;
    Receiver receiver_;
    std::vector<Type> parameters_;
    std::vector<ffi_type*> machineTypes_;
    ffi_cif interface_{};
    engine::Handle<ffi_closure, ffi_closure_free> closure_;
};

} // namespace jni
