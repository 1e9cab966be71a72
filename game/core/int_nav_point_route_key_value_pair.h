#pragma once
// One route of a spawner's route dictionary: route number to route.

#include <cstdint>

#include "engine/core/ref.h"
#include "game/core/serialized_key_value_pair.h"

class NavPointRoute;

class IntNavPointRouteKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::int32_t, engine::Ref<NavPointRoute>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};
