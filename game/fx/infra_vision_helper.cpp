#include "game/fx/infra_vision_helper.h"

#include "game/core/static_reset.h"

#include <algorithm>

void InfraVisionHelper::Register(InfraMatChanger& item) {
    // Dead entries go here, outside any walk of the list.
    std::erase_if(infravisionObjects,
                  [](const RegistryEntry<InfraMatChanger>& entry) { return !entry.IsAlive(); });
    infravisionObjects.emplace_back(item);
}

void InfraVisionHelper::Unregister(InfraMatChanger& item) {
    const auto found =
        std::find_if(infravisionObjects.begin(), infravisionObjects.end(),
                     [&item](const RegistryEntry<InfraMatChanger>& entry) { return entry.Is(item); });
    if (found != infravisionObjects.end()) infravisionObjects.erase(found);
}

static const StaticReset kReset{"InfraVisionHelper", &InfraVisionHelper::ResetForTesting};
