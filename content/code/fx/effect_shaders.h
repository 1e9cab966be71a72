#pragma once
// The shaders of the effects, registered by name from the data file
// "Effects/shaders": each with its render queue, tags and the property
// defaults the effects read and write.

#include <string_view>

namespace content {

// Registers every shader of the file text; a text that does not read throws
// engine::JsonError naming the path.
void RegisterEffectShaders(std::string_view jsonText);

}  // namespace content
