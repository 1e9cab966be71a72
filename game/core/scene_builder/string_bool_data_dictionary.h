#pragma once
// Named flags for scene building.

#include <string>
#include <vector>

#include "game/core/scene_builder/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

namespace Vexmo::SceneBuilder {

class StringBoolKeyValuePairs final : public StoredKeyValuePair<SerializedKeyValuePair<std::string, bool>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringBoolDataDictionary final
    : public StoredSceneDictionary<SerializedDictionary<StringBoolKeyValuePairs, std::string, bool>> {
public:
    StringBoolDataDictionary() = default;
    // One pair (key, true) per key in array order, without a duplicate test.
    explicit StringBoolDataDictionary(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) AppendPair(key, true);
    }
};

}  // namespace Vexmo::SceneBuilder
