#pragma once
// Handles to engine-owned objects. A handle tests as none once its object is
// destroyed and never touches freed memory: every object carries a shared
// liveness token that outlives it, and the handle reads the token first.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/copy_remap.h"

namespace engine {

class Object;

// Raised by a call through a handle whose object is gone; a fault of the
// caller, never undefined behaviour.
class DeadHandleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct Liveness {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): handles read like pointers
    Ref(T* object) noexcept {        // NOLINT(google-explicit-constructor)
        if (object != nullptr && object->IsAlive()) {
            pointer = object;
            token = object->LivenessToken();
        }
    }
    Ref(T& object) noexcept : Ref(&object) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : pointer(other.pointer), token(other.token) {
        NoteCopy();
    }
    // Copies made while an object tree is copied are noted, so those naming
    // the original tree can be turned to the copy (copy_remap.h).
    Ref(const Ref& other) : pointer(other.pointer), token(other.token) { NoteCopy(); }
    Ref(Ref&& other) noexcept : pointer(other.pointer), token(std::move(other.token)) {
        other.pointer = nullptr;
        NoteCopy();
    }
    Ref& operator=(const Ref& other) {
        pointer = other.pointer;
        token = other.token;
        NoteCopy();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        pointer = other.pointer;
        token = std::move(other.token);
        other.pointer = nullptr;
        NoteCopy();
        return *this;
    }
    ~Ref() {
        if (CopyRemap* remap = CopyRemap::Active()) remap->Forget(this);
    }

    // None once the object is destroyed.
    [[nodiscard]] T* Get() const noexcept { return IsAlive() ? pointer : nullptr; }
    [[nodiscard]] bool IsAlive() const noexcept { return token && token->alive; }
    explicit operator bool() const noexcept { return IsAlive(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // A handle of another type to the same object, or none when it is not one.
    template <class U>
    [[nodiscard]] Ref<U> As() const noexcept {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() noexcept {
        pointer = nullptr;
        token.reset();
    }

    // Two handles are equal when they name the same object; every dead handle
    // equals none, as a destroyed object compares equal to null in the engine.
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        if (!IsAlive() || !other.IsAlive()) return !IsAlive() && !other.IsAlive();
        return static_cast<const void*>(pointer) == static_cast<const void*>(other.pointer);
    }
    bool operator==(std::nullptr_t) const noexcept { return !IsAlive(); }
    bool operator==(const T* other) const noexcept { return Get() == other; }

    // Identity that survives the object's death, for registries keyed by it.
    [[nodiscard]] const void* Identity() const noexcept { return token.get(); }

private:
    template <class U>
    friend class Ref;

    void NoteCopy() {
        if (CopyRemap* remap = CopyRemap::Active()) remap->Note(this, &FixInto);
    }
    // Same type and layout in original and copy, so the target keeps its offset
    // from its object's most-derived address; T need not be complete here.
    static void FixInto(void* handle, const CopyRemap& remap) {
        auto& self = *static_cast<Ref*>(handle);
        const CopyRemap::Pair* pair = remap.Find(self.token.get());
        if (pair == nullptr || self.pointer == nullptr) return;
        const auto offset = reinterpret_cast<const char*>(self.pointer) - pair->originalBase;
        self.pointer = reinterpret_cast<T*>(pair->copyBase + offset);
        self.token = pair->copyToken;
    }

    T& Checked() const {
        if (!IsAlive()) throw DeadHandleError("Call through a handle whose object has been destroyed");
        return *pointer;
    }

    T* pointer = nullptr;
    std::shared_ptr<const Liveness> token;
};

}  // namespace engine
