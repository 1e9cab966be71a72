#pragma once
// The clock of the game's running time and the formats play time is shown
// in. So far only the format of the profile's total play time is here.

#include <string>

class PlaytimeTimer {
public:  // formats; a negative time counts as 0
    // Whole hours and the remaining whole minutes, "{0:00}H {1:00}M": 3599 s
    // gives "00H 59M", 100 hours "100H 00M".
    [[nodiscard]] static std::string FormatTimeWithLetter(float t);
};
