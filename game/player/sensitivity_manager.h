#pragma once
// The look sensitivity range of this device: the row of the sensitivities
// table whose screen diagonal is nearest to the device's.

#include "game/data/content_dictionary.h"
#include "game/data/sensitivity_data.h"

class SensitivityManager {
public:
    // The range used when the table has no row to offer.
    static constexpr int kDefaultMinSensitivity = 4;
    static constexpr int kDefaultMaxSensitivity = 16;
    // The row taken when the search finds none.
    static constexpr int kFallbackRow = 5;

public:  // commands
    // From the device's screen diagonal; the table loader calls it after every load.
    static void SetSensitivity();
    // A row whose diagonal equals `diagonalInches` wins at once; otherwise the
    // nearest, the earliest among equally near ones.
    static void SetSensitivity(const ContentDictionary<int, SensitivityData>& table, float diagonalInches);

    static void ResetForTesting() noexcept;

public:  // the touch range for this device
    static inline int minSensitivity = 0;
    static inline int maxSensitivity = 0;

    SensitivityManager() = delete;
};
