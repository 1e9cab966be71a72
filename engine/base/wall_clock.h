#pragma once
// The calendar clock behind DateTime::Now and DateTime::UtcNow. By default it
// follows the system clock. Tests and the game program may switch it to a
// virtual clock that stands still until the frame driver advances it, so a run
// of virtual frames sees calendar time pass at the same pace as frame time.
//
// The local offset is one fixed number of minutes (no daylight-saving rules):
// the system's offset at the moment it is first needed, unless set.
// Safe to call from any thread.

#include "engine/base/date_time.h"

namespace engine {

class WallClock final {
public:  // reading
    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static bool IsVirtual();
    // Local time minus UTC.
    [[nodiscard]] static int LocalOffsetMinutes();
    [[nodiscard]] static double LocalOffsetHours() { return LocalOffsetMinutes() / 60.0; }

public:  // commands
    // From now on UtcNow is `utcStart` plus whatever Advance adds. A local start
    // is converted; an unspecified one is taken as UTC.
    static void SetVirtual(DateTime utcStart);
    // Moves a virtual clock by `seconds` (fractions kept to the tick; negative
    // turns it back, as a user setting the device clock would). Nothing in
    // system mode. Not-a-number or infinity throws std::invalid_argument.
    static void Advance(double seconds);
    static void UseSystem();

    static void SetLocalOffsetMinutes(int minutes);
    static void UseSystemLocalOffset();

    WallClock() = delete;
};

}  // namespace engine
