#pragma once
// The QTE rig of a mission scene, template "QTE": the QTE manager with its
// parts, the QTE camera rig, the overlay and the death camera, wired and
// given the authored configuration of "sequences/qte-configuration.json".

#include <string_view>

namespace content {

inline constexpr std::string_view kQTETemplate = "QTE";
inline constexpr std::string_view kQTEConfigurationFile = "sequences/qte-configuration";

// Reads the configuration as a mission's QTE rig does; throws naming the file
// and the first key a rig needs that it lacks.
void CheckQTEConfiguration();

}  // namespace content
