#pragma once
// The names of the sound templates that scenes place themselves.

#include <string>

namespace content {

// "AmbientSound_<map>": a map's looping ambient bed, which starts when the
// loading screen has opened on the map. `map` is a key of the set-up's map
// ambience ("map1".."map5", "mapudenrwater"); `level` a map level (100 under water).
[[nodiscard]] std::string AmbientSoundTemplateName(int level);
[[nodiscard]] std::string AmbientSoundTemplateName(const std::string& map);

// Reads "Audio/sounds.json" as the sound managers' builders do; throws naming
// the file and the first group, clip, ambience or limit they would not find.
void CheckSounds();

}  // namespace content
