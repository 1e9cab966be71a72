#pragma once
// Infravision's registry of the objects whose look it switches. Objects
// register while active and leave when inactive; a registered component that
// is destroyed without leaving is skipped, so infravision never calls into a
// dead object. The battery, the switching itself and the shader state belong
// to the in-mission component that the effects bring.

#include <vector>

#include "engine/core/component.h"
#include "game/core/registry_entry.h"
#include "game/fx/infra_mat_changer.h"

class InfraVisionHelper final : public engine::Component {
public:  // the registry, for the whole run
    // Appends; an item registered twice is switched twice.
    static void Register(InfraMatChanger& item);
    // Removes the first live occurrence; an absent item is ignored.
    static void Unregister(InfraMatChanger& item);

    static void ResetForTesting() noexcept { infravisionObjects.clear(); }

    static inline std::vector<RegistryEntry<InfraMatChanger>> infravisionObjects;  // registration order
};
