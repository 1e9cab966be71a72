#pragma once
// Whether a download fits on the device: the free space must cover the
// download and the buffer to keep free. Compared without wrapping; a free
// space the device could not tell (negative) is unknown, not enough.

#include <cstdint>

namespace Vexmo::AssetBundles {

enum class FreeSpaceVerdict {
    Enough,
    NotEnough,
    Unknown,  // the device gave an error for the free space
};

// Nothing to download never runs short.
[[nodiscard]] FreeSpaceVerdict CheckFreeSpace(std::int64_t freeBytes, std::uint64_t downloadBytes,
                                              std::uint64_t bufferBytes) noexcept;

}  // namespace Vexmo::AssetBundles
