#include "game/player/sensitivity_manager.h"

#include <cmath>
#include <limits>

#include "game/core/device.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"

void SensitivityManager::SetSensitivity() {
    SetSensitivity(GameDataHolder::sensitivities, Device::diagonalInches());
}

void SensitivityManager::SetSensitivity(const ContentDictionary<int, SensitivityData>& table,
                                        float diagonalInches) {
    const SensitivityData* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [position, row] : table) {
        const float distance = std::fabs(diagonalInches - row.diagonal);
        if (distance == 0) {
            best = &row;
            break;
        }
        if (distance < bestDistance) {
            best = &row;
            bestDistance = distance;
        }
    }
    // A diagonal that is not a number is near to no row. An empty table (no
    // row 5 either) keeps the look usable with the built-in range instead of
    // failing the content load.
    if (best == nullptr) best = table.Find(kFallbackRow);
    minSensitivity = best != nullptr ? best->minSensitivity : kDefaultMinSensitivity;
    maxSensitivity = best != nullptr ? best->maxSensitivity : kDefaultMaxSensitivity;
}

void SensitivityManager::ResetForTesting() noexcept {
    minSensitivity = 0;
    maxSensitivity = 0;
}

static const StaticReset kReset{"SensitivityManager", &SensitivityManager::ResetForTesting};
