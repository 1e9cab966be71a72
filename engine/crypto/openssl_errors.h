#pragma once
// For the crypto module's own sources: OpenSSL reports failures through a per-thread
// queue, which every failure path empties so that a stale entry never explains a later,
// unrelated failure.

#include <string>
#include <string_view>

namespace engine {

// "what: reason; reason", or just what when OpenSSL queued nothing. Empties the queue.
[[nodiscard]] std::string TakeOpenSslErrors(std::string_view what);

}  // namespace engine
