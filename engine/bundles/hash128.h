#pragma once
// A 128-bit content hash as bundle manifests carry it, with its text form of
// 32 lower-case hex digits (the first half first).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    // None unless the text is exactly 32 hex digits (either letter case).
    [[nodiscard]] static std::optional<Hash128> Parse(std::string_view text);
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool isValid() const noexcept { return high != 0 || low != 0; }
    bool operator==(const Hash128&) const = default;
};

}  // namespace engine
