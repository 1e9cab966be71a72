#include "game/loading/bundles/free_space_check.h"

namespace Vexmo::AssetBundles {

FreeSpaceVerdict CheckFreeSpace(std::int64_t freeBytes, std::uint64_t downloadBytes,
                                std::uint64_t bufferBytes) noexcept {
    if (downloadBytes == 0) return FreeSpaceVerdict::Enough;
    if (freeBytes < 0) return FreeSpaceVerdict::Unknown;
    const auto free = static_cast<std::uint64_t>(freeBytes);
    // free >= download + buffer, written so that neither side can wrap.
    if (bufferBytes > free || downloadBytes > free - bufferBytes) return FreeSpaceVerdict::NotEnough;
    return FreeSpaceVerdict::Enough;
}

}  // namespace Vexmo::AssetBundles
