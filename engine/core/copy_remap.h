#pragma once
// While the world copies an object tree that was not built from a template,
// every handle copied into the copy is noted here; once the whole tree is
// copied, the handles that name an object of the original tree are turned to
// that object's copy, as an engine's instantiate does. Handles to anything
// outside the copied tree keep their target.
//
// One copy is open at a time per thread; the world opens it around the
// outermost copy of a tree.

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine {

class Object;
struct Liveness;

class CopyRemap {
public:
    // Turns the handle at `handle` to the copy when it names an original.
    using Fixer = void (*)(void* handle, const CopyRemap& remap);

    struct Pair {
        const char* originalBase = nullptr;  // the original's most-derived address
        char* copyBase = nullptr;            // the copy's, of the same type and layout
        std::shared_ptr<const Liveness> copyToken;
    };

    CopyRemap();
    ~CopyRemap();
    CopyRemap(const CopyRemap&) = delete;
    CopyRemap& operator=(const CopyRemap&) = delete;

public:  // while the copy is open
    [[nodiscard]] static CopyRemap* Active() noexcept { return active; }
    void AddPair(const Object& original, Object& copy);
    void Note(void* handle, Fixer fixer) { handles[handle] = fixer; }
    void Forget(void* handle) noexcept { handles.erase(handle); }
    // Retargets every noted handle; the copy stays open.
    void Apply();

public:  // for the fixers
    [[nodiscard]] const Pair* Find(const Liveness* originalToken) const noexcept;

private:
    static thread_local CopyRemap* active;
    CopyRemap* outer = nullptr;
    std::unordered_map<const Liveness*, Pair> pairs;
    std::unordered_map<void*, Fixer> handles;
};

}  // namespace engine
