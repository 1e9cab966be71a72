/*
 * Fetches the settings asset by its resource name, falling back to a default-built one so callers
 * never receive null.
 */
#include "game/tools/ads/example_settings.h"

#include "engine/core/resources.h"

namespace Vexmo::Ads::Example {

std::shared_ptr<const ExampleSettings> ExampleSettings::Load() {
    if (auto asset = engine::Resources::LoadAsset<ExampleSettings>(kResourceName)) return asset;
    return std::make_shared<const ExampleSettings>();
}

}  // namespace Vexmo::Ads::Example
