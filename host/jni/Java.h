#pragma once

#include <string>
#include <string_view>

#include <jni.h>

namespace jni {

inline constexpr jint version = JNI_VERSION_1_6;
inline constexpr const char* activityClass = "org/quarro/QuarroActivity";

/// Releases the local references that were made while it lived.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv& env) : env_(env), pushed_(env.PushLocalFrame(capacity) == JNI_OK) {}
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() {
        if (pushed_) env_.PopLocalFrame(nullptr);
    }

private:
    static constexpr jint capacity = 16;

    JNIEnv& env_;
    bool pushed_;
};

/// Clears the pending exception. True when there was one.
bool dropException(JNIEnv& env);

// Texts cross as UTF-16, because JNI's own "UTF" is not UTF-8 for NUL and beyond the basic plane.

/// Null reads as empty.
std::string toText(JNIEnv& env, jstring string);
jstring toJava(JNIEnv& env, std::string_view text);

} // namespace jni
