#pragma once
// Named integers for scene building.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/scene_builder/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

namespace Vexmo::SceneBuilder {

class StringIntKeyValuePairs final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, std::int32_t>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringIntDictionary final
    : public StoredSceneDictionary<SerializedDictionary<StringIntKeyValuePairs, std::string, std::int32_t>> {
public:
    StringIntDictionary() = default;
    // One pair (key, defValue) per key in array order, without a duplicate test.
    StringIntDictionary(const std::vector<std::string>& keys, std::int32_t defValue) {
        for (const std::string& key : keys) AppendPair(key, defValue);
    }
};

}  // namespace Vexmo::SceneBuilder
