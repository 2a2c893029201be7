/*
 * Carries a call from the engine to a static Java method and brings its result back. The signature
 * decides how the result is read, while each argument is converted by the type it holds. call()
 * checks for an exception after each step that may raise one, since most JNI functions must not be
 * called while one is pending.
 */
#include "host/jni/ActivityHost.h"

namespace jni {
namespace {

using engine::HostValue;

/// What a method may return, by its letter in a signature.
enum class Type : char { Void = 'V', Boolean = 'Z', Int = 'I', String = 'L' };

Type resultOf(std::string_view signature) {
    // The letter after the bracket is enough: "()I" gives Int, and "()Ljava/lang/String;" gives
    // String, as would any other class.
    return static_cast<Type>(signature[signature.find(')') + 1]);
}

jvalue toArgument(JNIEnv& env, const HostValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return {.z = *flag};
    if (const auto* number = std::get_if<int>(&value)) return {.i = *number};
    // Makes a new local reference, which the frame in call() releases.
    return {.l = toJava(env, std::get<std::string>(value))};
}

HostValue invoke(JNIEnv& env, jclass owner, jmethodID method, Type result, const jvalue* arguments) {
    switch (result) {
    case Type::Void: env.CallStaticVoidMethodA(owner, method, arguments); break;
    case Type::Boolean: return env.CallStaticBooleanMethodA(owner, method, arguments) != JNI_FALSE;
    case Type::Int: return env.CallStaticIntMethodA(owner, method, arguments);
    case Type::String: {
        auto* string = static_cast<jstring>(env.CallStaticObjectMethodA(owner, method, arguments));
        // After a throw the string must not be read. The default value is returned instead, and
        // call() deals with the exception.
        if (!env.ExceptionCheck()) return toText(env, string);
    }
    }
    return {};
}

} // namespace

HostValue ActivityHost::call(std::string_view method, std::string_view signature,
                             const engine::HostArguments& arguments) {
    const LocalFrame frame(env_);
    jclass activity = env_.FindClass(activityClass);
    if (dropException(env_)) return {};
    // A string_view need not end in a zero, which JNI expects, so both are copied.
    jmethodID id = env_.GetStaticMethodID(activity, std::string(method).c_str(), std::string(signature).c_str());
    if (dropException(env_)) return {};

    std::vector<jvalue> values;
    for (const HostValue& argument : arguments) {
        values.push_back(toArgument(env_, argument));
        // Making a Java string can fail, and the next one must not be made with that exception
        // pending.
        if (dropException(env_)) return {};
    }

    HostValue result = invoke(env_, activity, id, resultOf(signature), values.data());
    if (!env_.ExceptionCheck()) return result;
    env_.ExceptionDescribe(); // This clears it, too.
    return {};
}

} // namespace jni
