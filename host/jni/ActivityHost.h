#pragma once

#include "engine/platform/Host.h"
#include "host/jni/Java.h"

namespace jni {

/// Calls the static methods of the activity's class, looked up afresh each time. It leaves no exception pending:
/// a method that is missing, or that throws, returns nothing.
class ActivityHost final : public engine::Host {
public:
    /// `env` is that of the engine's thread.
    explicit ActivityHost(JNIEnv& env) : env_(env) {}

    engine::HostValue call(std::string_view method, std::string_view signature,
                           const engine::HostArguments& arguments) override;

private:
    JNIEnv& env_;
};

} // namespace jni
