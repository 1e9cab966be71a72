#pragma once
// The loading screens and the scenes around them: the stone loader's
// template, the relay scene "Blank" with the maps' shader collections, and
// the shader collections the first run warms while the tutorial map loads.

#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {
class GameObject;
class ShaderVariantCollection;
}  // namespace engine

namespace content {

// Seconds of the stone clips; the close clip calls "OnClosed" at its end.
inline constexpr float kStoneClipSeconds = 0.5f;

// "Loaders/StoneLoader" and the scene "Blank".
void RegisterLoaderTemplates();
// The shader collection of a map level id, made once and shared.
[[nodiscard]] std::shared_ptr<engine::ShaderVariantCollection> MapShaders(int levelID);
// Builds the open and close clips and the stones onto a loader's root; a
// loader with clip events of its own adds them to the clips.
void BuildStoneScreen(engine::GameObject& root, const std::vector<engine::AnimationEvent>& closeEvents = {},
                      const std::vector<engine::AnimationEvent>& openEvents = {});

}  // namespace content
