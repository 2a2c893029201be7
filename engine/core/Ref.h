#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// The base of everything that is reference counted. Counts are not atomic: an object belongs to one thread.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int referenceCount() const { return references_; }

private:
    template <class> friend class Ref;
    template <class> friend class Weak;

    // Out of line, so that compilers do not take the last release for a use after free.
    void release() const;

    // Starts at one, so that a constructor may hand out references to `this`.
    mutable int references_ = 1;
    mutable std::shared_ptr<const bool> lifetime_;
};

/// A pointer that keeps its object alive. Any plain pointer to a live object converts to one.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object_) ++object_->references_;
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <std::derived_from<T> U> Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (object_) object_->release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    /// Takes over the one reference that a new object is born with.
    static Ref adopt(T* newObject) {
        Ref ref;
        ref.object_ = newObject;
        return ref;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
    friend bool operator==(const Ref& a, const T* b) { return a.object_ == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.object_ == nullptr; }

private:
    T* object_ = nullptr;
};

template <class T, class... Args> Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

/// A pointer that reads as null once its object is gone.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object) {
        if (!object) return;
        if (!object->lifetime_) object->lifetime_ = std::make_shared<const bool>();
        lifetime_ = object->lifetime_;
    }

    T* get() const { return lifetime_.expired() ? nullptr : object_; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const bool> lifetime_;
};

/// A list that keeps its elements alive.
template <class T> using Array = std::vector<Ref<T>>;

} // namespace engine
