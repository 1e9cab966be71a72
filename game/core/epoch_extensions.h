#pragma once
// Whole seconds since 1970-01-01 00:00:00 UTC and back.

#include <cstdint>

#include "engine/base/date_time.h"
#include "engine/base/date_time_offset.h"

class EpochExtensions final {
public:
    // From the UTC instant: a local or unspecified value is taken as local
    // time. The remainder below a second is dropped.
    [[nodiscard]] static std::int64_t ToEpochTime(const engine::DateTime& date) noexcept {
        return date.ToUnixSeconds();
    }
    [[nodiscard]] static std::int64_t ToEpochTime(const engine::DateTimeOffset& date) noexcept {
        return date.ToUnixSeconds();
    }
    // Of kind UTC.
    [[nodiscard]] static engine::DateTime ToDateTimeFromEpoch(std::int64_t seconds) {
        return engine::DateTime::FromUnixSeconds(seconds);
    }
    // Offset zero, at the same instant.
    [[nodiscard]] static engine::DateTimeOffset ToDateTimeOffsetFromEpoch(std::int64_t seconds) {
        return engine::DateTimeOffset::FromUnixSeconds(seconds);
    }

    EpochExtensions() = delete;
};
