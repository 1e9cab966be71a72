#pragma once
// Process-wide settings a test changes and must give back: the current culture
// and the wall clock (virtual time, local offset).

#include <utility>

#include "engine/base/culture.h"
#include "engine/base/wall_clock.h"

namespace engine::testing {

class ScopedCulture {
public:
    explicit ScopedCulture(Culture culture) : saved(*CurrentCulture()) {
        SetCurrentCulture(std::move(culture));
    }
    ~ScopedCulture() { SetCurrentCulture(saved); }
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    Culture saved;
};

// A virtual clock at `utcStart` and a fixed local offset; the system clock and
// offset come back at the end of the scope.
class ScopedWallClock {
public:
    ScopedWallClock(DateTime utcStart, int offsetMinutes) {
        WallClock::SetLocalOffsetMinutes(offsetMinutes);
        WallClock::SetVirtual(utcStart);
    }
    ~ScopedWallClock() {
        WallClock::UseSystem();
        WallClock::UseSystemLocalOffset();
    }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

// A culture that writes "1.234,5" and "05.03.2024 14:05:09", to show which
// record a call reads.
inline Culture CommaCulture() {
    Culture culture;
    culture.name = "comma";
    culture.numbers.decimalSeparator = ",";
    culture.numbers.groupSeparator = ".";
    culture.numbers.currencySymbol = "€";
    culture.numbers.currencyPositiveLayout = "n $";
    culture.dates.shortDatePattern = "dd.MM.yyyy";
    culture.dates.dateSeparator = ".";
    return culture;
}

}  // namespace engine::testing
