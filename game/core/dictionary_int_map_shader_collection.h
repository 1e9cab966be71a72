/*
 * Ties an integer key to a shared shader collection through a pair class and a dictionary that
 * stores such pairs. Copying a pair's pointer shares the collection instead of duplicating it.
 */
#pragma once
// The shader collections to warm by map level id (`LoadNextMap.mapShaderCollections`).

#include <cstdint>
#include <memory>

#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"
#include "game/loading/map_shader_collection.h"

class IntMapShaderCollectionKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::int32_t, std::shared_ptr<MapShaderCollection>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

// The using line makes the inherited GetKeyValuePairs public in this class.
class DictionaryIntMapShaderCollection final
    : public StoredPairDictionary<SerializedDictionary<IntMapShaderCollectionKeyValuePair, std::int32_t,
                                                       std::shared_ptr<MapShaderCollection>>> {
public:
    using StoredPairDictionary::GetKeyValuePairs;
};
