#pragma once
// The first-person camera set-up's shake settings, read from the data file
// "Effects/ShakeFPSCamera": curves, lengths and the 28 per-gun strengths.

#include <string_view>

class ShakeFPSCamera;

namespace content {

// Applies the settings of the file text; a text that does not read, or a
// strength list of another length than the 14 gun groups, throws engine::JsonError.
void ApplyShakeSettings(std::string_view jsonText, ShakeFPSCamera& shakes);
// Reads the settings as ApplyShakeSettings does; throws engine::JsonError
// naming the file and the first key they lack.
void CheckShakeSettings(std::string_view jsonText);

}  // namespace content
