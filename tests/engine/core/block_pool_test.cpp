#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace enginetest {
namespace {

constexpr bool kPooled = engine::kBlocksPooled;

// Blocks of every size keep their bytes apart and aligned; pooled sizes come
// back from the free list once freed, larger ones go to the global heap.
TEST(BlockPoolTest, BlocksHoldTheirBytesApartAndPooledOnesAreReused) {
    struct Case {
        const char* name;
        std::size_t bytes;
        bool reused;  // freed blocks come back to the next allocations
    };
    const Case cases[] = {
        {"one byte", 1, kPooled},
        {"one grain", 16, kPooled},
        {"one byte past a grain", 17, kPooled},
        {"a small component", 88, kPooled},
        {"the largest pooled", engine::kMaxPooledBytes, kPooled},
        {"one byte too large", engine::kMaxPooledBytes + 1, false},
        {"a large component", 5000, false},
    };
    constexpr int kCount = 300;  // spans chunks for every pooled size
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < kCount; ++i) {
            auto* block = static_cast<unsigned char*>(engine::AllocateBlock(c.bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
            std::memset(block, i & 0xff, c.bytes);
            blocks.push_back(block);
        }
        for (int i = 0; i < kCount; ++i) {
            const unsigned char* block = blocks[static_cast<size_t>(i)];
            for (std::size_t b = 0; b < c.bytes; ++b) {
                ASSERT_EQ(block[b], i & 0xff) << "block " << i << " byte " << b;
            }
        }
        const std::set<unsigned char*> freed(blocks.begin(), blocks.end());
        for (unsigned char* block : blocks) engine::FreeBlock(block, c.bytes);
        std::vector<unsigned char*> again;
        for (int i = 0; i < kCount; ++i) {
            again.push_back(static_cast<unsigned char*>(engine::AllocateBlock(c.bytes)));
        }
        if (c.reused) {
            EXPECT_EQ(std::set<unsigned char*>(again.begin(), again.end()), freed);
        }
        for (unsigned char* block : again) engine::FreeBlock(block, c.bytes);
    }
    engine::FreeBlock(nullptr, 88);  // a free of none is no fault
}

// What the frame's passes gain: once the free list of a size is used up, the
// blocks asked one after another follow each other in memory.
TEST(BlockPoolTest, BlocksAskedOneAfterAnotherFollowEachOther) {
    if (!kPooled) GTEST_SKIP() << "the sanitizer build takes every block from the global heap";
    // Earlier tests may have left freed blocks of this size: they come first.
    constexpr std::size_t kBytes = 200;
    constexpr std::size_t kBlockBytes = 208;  // rounded up to the 16-byte grain
    constexpr int kRunWanted = 200;           // most of a fresh chunk (64 KiB at least)
    std::vector<void*> blocks;
    int run = 0;
    auto* previous = static_cast<char*>(engine::AllocateBlock(kBytes));
    blocks.push_back(previous);
    for (int i = 0; i < 20'000 && run < kRunWanted; ++i) {
        auto* block = static_cast<char*>(engine::AllocateBlock(kBytes));
        blocks.push_back(block);
        run = block == previous + kBlockBytes ? run + 1 : 0;
        previous = block;
    }
    for (void* block : blocks) engine::FreeBlock(block, kBytes);
    EXPECT_EQ(run, kRunWanted);
}

}  // namespace
}  // namespace enginetest
