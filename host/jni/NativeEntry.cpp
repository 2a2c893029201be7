/*
 * Builds a C function at run time for one native method, so that a Java call arrives at the
 * receiver with the method's name and its arguments. The constructor works out the parameter
 * types, registerWith() has libffi make the function and gives it to Java, and enter() runs on
 * each call.
 */
#include "host/jni/NativeEntry.h"

namespace jni {
namespace {

/// The environment and the class come before a method's own parameters.
constexpr std::size_t hiddenParameters = 2;

ffi_type* machineType(Type type) {
    if (type == Type::Boolean) return &ffi_type_uint8;
    // These match JNI's own types: a jint has 32 bits and a sign, and a string is a reference,
    // passed as a pointer.
    return type == Type::Int ? &ffi_type_sint32 : &ffi_type_pointer;
}

engine::HostValue read(JNIEnv& env, Type type, const void* value) {
    if (type == Type::Boolean) return *static_cast<const jboolean*>(value) != JNI_FALSE;
    if (type == Type::Int) return *static_cast<const jint*>(value);
    return toText(env, *static_cast<const jstring*>(value));
}

} // namespace

NativeEntry::NativeEntry(const engine::NativeMethod& method, Receiver receiver)
    : name_(method.name), signature_(method.signature), receiver_(std::move(receiver)),
      parameters_(parametersOf(signature_)), machineTypes_(hiddenParameters, &ffi_type_pointer) {
    // "(ILjava/lang/String;)V" gives four types: two pointers for the hidden parameters, a 32-bit
    // integer and a pointer.
    for (const Type type : parameters_) machineTypes_.push_back(machineType(type));
}

bool NativeEntry::registerWith(JNIEnv& env, jclass owner) {
    JNINativeMethod method{name_.data(), signature_.data(), nullptr};
    // libffi writes the address that Java may call into fnPtr; the closure itself is the block to
    // fill in and later free.
    closure_.reset(static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &method.fnPtr)));
    const auto count = static_cast<unsigned>(machineTypes_.size());
    if (!closure_ ||
        ffi_prep_cif(&interface_, FFI_DEFAULT_ABI, count, &ffi_type_void, machineTypes_.data()) != FFI_OK ||
        ffi_prep_closure_loc(closure_.get(), &interface_, enter, this, method.fnPtr) != FFI_OK) {
        return false;
    }
    env.RegisterNatives(owner, &method, 1);
    // A class without the method makes RegisterNatives throw, which is let pass and still counts
    // as success.
    dropException(env);
    return true;
}

void NativeEntry::enter(ffi_cif* /*interface*/, void* /*result*/, void** values, void* self) {
    const auto& entry = *static_cast<const NativeEntry*>(self);
    // Each value is a pointer to an argument, so the first one points to the environment pointer.
    JNIEnv& env = **static_cast<JNIEnv**>(values[0]);

    engine::HostArguments arguments;
    void** value = values + hiddenParameters;
    for (const Type type : entry.parameters_) arguments.push_back(read(env, type, *value++));
    entry.receiver_(entry.name_, std::move(arguments));
}

} // namespace jni
