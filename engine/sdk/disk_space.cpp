/*
 * Holds the free space as one atomic number, which CheckAvailableSpace returns while counting the
 * query. The amount and the count are separate atomics, so a reset does not change both in one
 * step.
 */
#include "engine/sdk/disk_space.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

std::atomic<int> freeMegabytes = DiskSpace::kDefaultFreeMegabytes;
std::atomic<int> queries = 0;

}  // namespace

int DiskSpace::CheckAvailableSpace() noexcept {
    ++queries;
    return freeMegabytes;
}

void DiskSpace::SetAvailableSpace(int megabytes) {
    // Checked before the store, so a refused amount leaves the old one in place.
    if (megabytes < 0) throw std::invalid_argument("DiskSpace::SetAvailableSpace needs 0 or more megabytes");
    freeMegabytes = megabytes;
}

int DiskSpace::QueryCount() noexcept {
    return queries;
}

void DiskSpace::ResetForTesting() noexcept {
    freeMegabytes = kDefaultFreeMegabytes;
    queries = 0;
}

}  // namespace engine
