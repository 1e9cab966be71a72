#pragma once
// Memory for the engine's many small objects (components): each size class
// cuts its blocks from large chunks in the order they are asked for and takes
// freed ones back on a free list. Components made one after another thus lie
// side by side instead of among their objects' names, lists and tokens, and a
// pass over them (the frame's updates) reads memory in a row.
//
// Blocks are 16-byte aligned; sizes above kMaxPooledBytes go to the global
// heap. Chunks are kept for reuse while the process lives. Under
// AddressSanitizer every block comes from the global heap, so a use after
// free is still caught.

#include <cstddef>

namespace engine {

inline constexpr std::size_t kMaxPooledBytes = 1024;
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBlocksPooled = false;
#else
inline constexpr bool kBlocksPooled = true;
#endif

// Thread-safe; both run in constant time. `bytes` of a free is the size it
// was allocated with.
[[nodiscard]] void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;

// For the engine's small shared state (liveness tokens, routine frames): made
// by the thousand as objects are, and freed as cheaply.
template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() noexcept = default;
    template <class U>
    explicit PooledAllocator(const PooledAllocator<U>& /*other*/) noexcept {}
    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(AllocateBlock(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { FreeBlock(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const PooledAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace engine
