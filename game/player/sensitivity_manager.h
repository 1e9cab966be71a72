#pragma once
// The look sensitivities the player sets as fractions from 0 to 1 on two
// sliders, stored under "Sensitivity" (touch) and "SensitivityGamePad", and
// the touch range of this device: the row of the sensitivities table whose
// screen diagonal is nearest to the device's.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "game/core/registry_entry.h"
#include "game/data/content_dictionary.h"
#include "game/data/sensitivity_data.h"
#include "game/player/look/slider_control.h"

class SensitivityManager final : public engine::Component {
public:
    // The range used when the table has no row to offer.
    static constexpr int kDefaultMinSensitivity = 4;
    static constexpr int kDefaultMaxSensitivity = 16;
    // The row taken when the search finds none.
    static constexpr int kFallbackRow = 5;
    static constexpr std::string_view kTouchKey = "Sensitivity";
    static constexpr std::string_view kGamePadKey = "SensitivityGamePad";

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    // From the device's screen diagonal; the table loader calls it after every load.
    static void SetSensitivity();
    // A row whose diagonal equals `diagonalInches` wins at once; otherwise the
    // nearest, the earliest among equally near ones.
    static void SetSensitivity(const ContentDictionary<int, SensitivityData>& table, float diagonalInches);
    // The slider moved to knob position `sensitivity`.
    void SensitivityChange(float sensitivity);

public:  // queries
    // The stored fraction in [0, 1]; 0.5 when absent or not a number.
    [[nodiscard]] static float StoredFraction(std::string_view key);

    static void ResetForTesting() noexcept;

public:  // the touch range for this device
    static inline int minSensitivity = 0;
    static inline int maxSensitivity = 0;

public:  // scene links and settings
    std::optional<RegistryEntry<ISliderControl>> sensitivitySlider;
    engine::Ref<engine::TextMesh> label;  // optional
    std::string prefsKey{kTouchKey};

private:
    void ShowPercent(float fraction);
};
