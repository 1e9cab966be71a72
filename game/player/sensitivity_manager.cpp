/*
 * Ties a settings slider to a stored look sensitivity and picks the sensitivity range that suits
 * the screen size. What is stored is a fraction from 0 to 1: it is converted to a knob position on
 * activation and back to a fraction when the slider moves. SetSensitivity works apart from the
 * slider and fills the static minimum and maximum, shared by all instances, from the table row
 * whose diagonal is nearest.
 */
#include "game/player/sensitivity_manager.h"

#include <cmath>
#include <limits>

#include "engine/app/prefs.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/math/mathf.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/player/look/fps_controller.h"

namespace {
// Stands in both for a setting never stored and for one that is not a number; the label then shows
// 50.
constexpr float kMissingFraction = 0.5f;
const StaticReset kReset{"SensitivityManager", &SensitivityManager::ResetForTesting};
}  // namespace

void SensitivityManager::OnActivated() {
    const float fraction = StoredFraction(prefsKey);
    if (sensitivitySlider) {
        if (ISliderControl* slider = sensitivitySlider->Get()) {
            slider->SetStartPosition(
                GlobalHelper::ConvertRange(0, 1, slider->KnobStart(), slider->KnobEnd(), fraction));
            // Added after the knob is placed, so placing it cannot run SensitivityChange and write
            // the setting back.
            slider->onChange().Add(*this, &SensitivityManager::SensitivityChange);
        }
    }
    ShowPercent(fraction);
}

void SensitivityManager::OnDeactivated() {
    if (!sensitivitySlider) return;
    // Undoes the subscription made on activation; otherwise the next activation would add the
    // handler again.
    if (ISliderControl* slider = sensitivitySlider->Get())
        slider->onChange().Remove(*this, &SensitivityManager::SensitivityChange);
}

void SensitivityManager::SetSensitivity() {
    SetSensitivity(GameDataHolder::sensitivities, Device::UsableDiagonalInches());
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
        // Strictly less, so the earlier row wins a tie: for 5.5 inches, rows of 5 and 6 are both
        // 0.5 away and the first in table order is kept.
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

void SensitivityManager::SensitivityChange(float sensitivity) {
    if (!sensitivitySlider) return;
    ISliderControl* slider = sensitivitySlider->Get();
    if (slider == nullptr) return;
    const float fraction =
        GlobalHelper::ConvertRange(slider->KnobStart(), slider->KnobEnd(), 0, 1, sensitivity);
    ShowPercent(fraction);
    // Stored before the look is refreshed, so the new fraction is already in the settings by then.
    engine::Prefs::SetFloat(prefsKey, fraction);
    engine::Log("[SensitivityManager] \"" + prefsKey + "\" set to " + engine::Format("{0:0.00}", fraction));
    if (Global::ActivePage() == Global::MenuPages::Ingame) {
        if (auto* look = FPSController::instance.Get()) look->RefreshSensitivity();
    }
}

float SensitivityManager::StoredFraction(std::string_view key) {
    // A value written by hand may be out of range or not a number at all;
    // NaN would pass a clamp and poison every later look step.
    const float stored = engine::Prefs::GetFloat(key, kMissingFraction);
    if (std::isnan(stored)) return kMissingFraction;
    // A stored 1.7 becomes 1 and a stored -0.2 becomes 0.
    return engine::Mathf::Clamp01(stored);
}

void SensitivityManager::ResetForTesting() noexcept {
    minSensitivity = 0;
    maxSensitivity = 0;
}

void SensitivityManager::ShowPercent(float fraction) {
    // The cast drops the decimals instead of rounding: 0.756 is shown as 75.
    if (auto* text = label.Get()) text->text = std::to_string(static_cast<int>(fraction * 100));
}
