// The entry points of libquarro.so: its load hook, and the native methods of Engine.java.

#include <mutex>

#include "game/app/shell/CHApplication.h"
#include "host/jni/NativeEntries.h"
#include "host/jni/Runtime.h"

namespace {

using namespace jni;

// Holds the one game of the process. load() registers the application's native methods, start()
// moves the application into a runtime, and stop() takes that runtime away. The engine's thread
// uses the runtime without a lock; native calls may come from other threads, so they take the
// mutex, as does each change of runtime_.
class Library {
public:
    /// Never destroyed: Java's threads may still call in while the process exits.
    static Library& instance() {
        static Library& library = *std::make_unique<Library>().release();
        return library;
    }

    bool load(JNIEnv& env) {
        application_ = std::make_unique<quarro::CHApplication>();
        // The registered functions know only their row in this table, so it must keep its order
        // for as long as the library is loaded.
        natives_ = application_->nativeMethods();
        jclass activity = env.FindClass(activityClass);
        // Registering fails when a row has no function: rows 0 to 23 can have one, and only for
        // the signatures that NativeEntries knows.
        return activity && NativeEntries<&Library::callNative>::registerAll(env, activity, natives_);
    }

    bool start(JNIEnv& env, const Runtime::Options& options) {
        // A game that is already running is left as it is.
        if (runtime_) return false;
        // An activity that is started again finds the library still loaded.
        if (!application_) application_ = std::make_unique<quarro::CHApplication>();
        // The runtime is in place before the launch, and the lock is free again, so a native call
        // that arrives during the launch is not lost and does not block.
        exchangeRuntime(std::make_unique<Runtime>(env, options, std::move(application_)));
        return runtime_->engine().launch();
    }

    // The old runtime comes back as an unnamed value and is destroyed at the end of this
    // statement, when the lock is already released. A call that comes in by then finds null and is
    // dropped.
    void stop() { exchangeRuntime(nullptr); }

    /// For the engine's thread. Null while the game is not running.
    Runtime* runtime() const { return runtime_.get(); }

private:
    static void callNative(std::size_t row, engine::HostArguments arguments) {
        Library& library = instance();
        // Held until the call is queued, so that stop() on another thread cannot destroy the
        // runtime in between.
        const std::lock_guard lock(library.mutex_);
        if (library.runtime_) library.runtime_->engine().callNative(library.natives_[row].name, std::move(arguments));
    }

    /// The old one is destroyed outside the lock, since a closing screen may call the activity, and that call back.
    std::unique_ptr<Runtime> exchangeRuntime(std::unique_ptr<Runtime> runtime) {
        const std::lock_guard lock(mutex_);
        return std::exchange(runtime_, std::move(runtime));
    }

    std::unique_ptr<engine::Application> application_;
    std::vector<engine::NativeMethod> natives_;
    std::mutex mutex_; ///< Keeps the runtime in place while another thread queues a call.
    std::unique_ptr<Runtime> runtime_;
};

Runtime* runtime() {
    return Library::instance().runtime();
}

// Java sends enum values as plain numbers. They are checked before the cast, so that no value
// beyond the last enumerator gets through.
template <class Enum> bool isUpTo(jint number, Enum last) {
    return number >= 0 && number <= static_cast<jint>(last);
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void* /*reserved*/) {
    void* env = nullptr;
    const bool loaded =
        machine->GetEnv(&env, version) == JNI_OK && Library::instance().load(*static_cast<JNIEnv*>(env));
    // JNI_ERR makes Java refuse the library, so loading it fails at once rather than at the first
    // call.
    return loaded ? version : JNI_ERR;
}

JNIEXPORT jboolean JNICALL Java_org_quarro_Engine_start(JNIEnv* env, jclass, jstring assets, jstring profile,
                                                        jstring server, jstring moreGames) {
    // The order of the texts here must match the members of Runtime::Options.
    return Library::instance().start(
        *env, {toText(*env, assets), toText(*env, profile), toText(*env, server), toText(*env, moreGames)});
}

JNIEXPORT void JNICALL Java_org_quarro_Engine_stop(JNIEnv*, jclass) {
    Library::instance().stop();
}

JNIEXPORT jboolean JNICALL Java_org_quarro_Engine_runFrame(JNIEnv*, jclass) {
    // False stands both for a game that is not running and for one whose stage has ended.
    if (!runtime()) return false;
    runtime()->engine().runFrame();
    return !runtime()->engine().stage().hasEnded();
}

JNIEXPORT jboolean JNICALL Java_org_quarro_Engine_draw(JNIEnv* env, jclass, jobject buffer, jint width, jint height) {
    // The address is null for a buffer that is not direct, and nothing is drawn then.
    auto* pixels = static_cast<std::byte*>(buffer ? env->GetDirectBufferAddress(buffer) : nullptr);
    if (!runtime() || !pixels) return false;
    return runtime()->draw({pixels, static_cast<std::size_t>(env->GetDirectBufferCapacity(buffer))}, width, height);
}

JNIEXPORT void JNICALL Java_org_quarro_Engine_touch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y) {
    using engine::TouchPhase;
    // A touch before the start or after the stop is dropped, as is an unknown phase.
    if (runtime() && isUpTo(phase, TouchPhase::Cancelled)) runtime()->touch(static_cast<TouchPhase>(phase), {x, y});
}

JNIEXPORT jboolean JNICALL Java_org_quarro_Engine_isTyping(JNIEnv*, jclass) {
    return runtime() && runtime()->engine().stage().input().focus();
}

JNIEXPORT void JNICALL Java_org_quarro_Engine_edit(JNIEnv* env, jclass, jint kind, jstring text) {
    using Kind = engine::TextEdit::Kind;
    // The text is read only once the kind is accepted.
    if (runtime() && isUpTo(kind, Kind::Return))
        runtime()->engine().edit({static_cast<Kind>(kind), toText(*env, text)});
}

JNIEXPORT void JNICALL Java_org_quarro_Engine_enterBackground(JNIEnv*, jclass) {
    if (runtime()) runtime()->engine().enterBackground();
}

JNIEXPORT void JNICALL Java_org_quarro_Engine_enterForeground(JNIEnv*, jclass) {
    if (runtime()) runtime()->engine().enterForeground();
}

} // extern "C"
