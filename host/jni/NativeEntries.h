#pragma once

#include "engine/platform/Host.h"
#include "host/jni/Java.h"

namespace jni {

/// The C functions that Java calls for the application's native methods. Java does not tell such a function which
/// method it stands for, so each row of the application's table gets its own, which hands the row to `Receive`.
template <void (*Receive)(std::size_t row, engine::HostArguments)> class NativeEntries {
public:
    /// A class that does not declare a method goes without it. False when there is no function for one.
    [[nodiscard]] static bool registerAll(JNIEnv& env, jclass owner, std::vector<engine::NativeMethod>& methods) {
        for (std::size_t row = 0; row < methods.size(); ++row) {
            engine::NativeMethod& method = methods[row];
            const JNINativeMethod entry{method.name.data(), method.signature.data(), entryFor(row, method.signature)};
            if (!entry.fnPtr) return false;
            env.RegisterNatives(owner, &entry, 1);
            dropException(env);
        }
        return true;
    }

private:
    static constexpr std::size_t mostRows = 24;

    template <std::size_t Row = 0> static void* entryFor(std::size_t row, std::string_view signature) {
        if constexpr (Row + 1 < mostRows) {
            if (row > Row) return entryFor<Row + 1>(row, signature);
        }
        if (row != Row) return nullptr;
        if (signature == "()V") return entry<Row>();
        if (signature == "(ILjava/lang/String;)V") return entry<Row, jint, jstring>();
        if (signature == "(ZLjava/lang/String;)V") return entry<Row, jboolean, jstring>();
        if (signature == "(Ljava/lang/String;)V") return entry<Row, jstring>();
        if (signature == "(Ljava/lang/String;Ljava/lang/String;)V") return entry<Row, jstring, jstring>();
        if (signature == "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
            return entry<Row, jstring, jstring, jstring>();
        return nullptr;
    }

    template <std::size_t Row, class... Parameters> static void* entry() {
        return reinterpret_cast<void*>(
            +[]([[maybe_unused]] JNIEnv* env, jclass, Parameters... values) { Receive(Row, {read(*env, values)...}); });
    }

    static engine::HostValue read(JNIEnv& /*env*/, jboolean flag) { return flag != JNI_FALSE; }
    static engine::HostValue read(JNIEnv& /*env*/, jint number) { return number; }
    static engine::HostValue read(JNIEnv& env, jstring text) { return toText(env, text); }
};

} // namespace jni
