#include "engine/core/block_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <type_traits>

namespace engine {

namespace {

constexpr std::size_t kGrainBytes = 16;
constexpr std::size_t kClassCount = kMaxPooledBytes / kGrainBytes;
// A size's chunks double from 64 KiB up to 2 MiB: a few components cost
// little, and tens of thousands take few chunks. No chunk asks for huge pages:
// the kernel may compact memory inside the page fault that meets one, and a
// map's build frame then took 5 to 17 ms where it takes under 4.
constexpr std::size_t kFirstChunkBytes = 64 * 1024;
constexpr std::size_t kLastChunkBytes = 2 * 1024 * 1024;

struct FreeBlockLink {
    FreeBlockLink* next;
};

struct SizeClass {
    FreeBlockLink* freed = nullptr;
    std::byte* next = nullptr;  // the rest of the newest chunk
    std::byte* end = nullptr;
    std::size_t chunkBytes = kFirstChunkBytes;  // of the next chunk
};

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kClassCount> classes{};
};

// Constant-initialised and never torn down: components of static engines may
// be freed during the process's exit, after any destructor would have run.
static_assert(std::is_trivially_destructible_v<Pools>);
constinit Pools pools;

[[nodiscard]] std::size_t ClassOf(std::size_t bytes) noexcept {
    return (bytes + kGrainBytes - 1) / kGrainBytes - 1;
}

}  // namespace

void* AllocateBlock(std::size_t bytes) {
    if (!kBlocksPooled || bytes == 0 || bytes > kMaxPooledBytes) return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    const std::size_t blockBytes = (index + 1) * kGrainBytes;
    const std::lock_guard lock(pools.mutex);
    SizeClass& sizeClass = pools.classes[index];
    if (FreeBlockLink* block = sizeClass.freed) {
        sizeClass.freed = block->next;
        return block;
    }
    if (sizeClass.next == nullptr || static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes) {
        // The tail of the old chunk, less than a block, stays unused.
        const std::size_t chunkBytes = sizeClass.chunkBytes;
        sizeClass.next = static_cast<std::byte*>(::operator new(chunkBytes));
        if (chunkBytes < kLastChunkBytes) sizeClass.chunkBytes *= 2;
        sizeClass.end = sizeClass.next + chunkBytes;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (!kBlocksPooled || bytes == 0 || bytes > kMaxPooledBytes) {
        ::operator delete(block);
        return;
    }
    const std::lock_guard lock(pools.mutex);
    SizeClass& sizeClass = pools.classes[ClassOf(bytes)];
    sizeClass.freed = ::new (block) FreeBlockLink{sizeClass.freed};
}

}  // namespace engine
