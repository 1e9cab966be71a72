/*
 * Adds no members of its own: the lookup from an integer to a route reference comes entirely from
 * the base templates.
 */
#pragma once
// A spawner's routes by route number (`BaseSpawner.navPointSpawnDict`).

#include <cstdint>

#include "engine/core/ref.h"
#include "game/core/int_nav_point_route_key_value_pair.h"
#include "game/core/serialized_dictionary.h"
#include "game/enemy/nav_point_route.h"

class DictionaryIntNavPointRoute final
    : public StoredPairDictionary<
          SerializedDictionary<IntNavPointRouteKeyValuePair, std::int32_t, engine::Ref<NavPointRoute>>> {};
