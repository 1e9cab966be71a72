#include "engine/web/web_activity.h"

#include <atomic>

#include "engine/web/web_transfer.h"

namespace engine {
namespace {

std::atomic<int> running{0};
std::atomic<std::uint64_t> events{0};
std::atomic<std::uint64_t> receivedBytes{0};

}  // namespace

WebActivity CurrentWebActivity() noexcept {
    // Events first: a transfer that ends between the two reads shows as one
    // more event with one fewer running, never as a stall.
    const std::uint64_t seen = events.load(std::memory_order_acquire);
    return {running.load(std::memory_order_acquire), seen, receivedBytes.load(std::memory_order_acquire)};
}

void NoteTransferStarted() noexcept {
    running.fetch_add(1, std::memory_order_acq_rel);
}

void NoteTransferBytes(std::uint64_t count) noexcept {
    receivedBytes.fetch_add(count, std::memory_order_acq_rel);
    events.fetch_add(1, std::memory_order_acq_rel);
}

void NoteTransferEnded() noexcept {
    running.fetch_sub(1, std::memory_order_acq_rel);
    events.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace engine
