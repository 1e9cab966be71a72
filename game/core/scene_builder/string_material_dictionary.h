#pragma once
// Named materials for scene building.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "game/core/scene_builder/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

namespace Vexmo::SceneBuilder {

class StringMaterialKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, std::shared_ptr<engine::Material>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringMaterialDictionary final
    : public StoredSceneDictionary<
          SerializedDictionary<StringMaterialKeyValuePair, std::string, std::shared_ptr<engine::Material>>> {
public:
    StringMaterialDictionary() = default;
    // One pair (key, none) per key in array order, without a duplicate test.
    explicit StringMaterialDictionary(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) AppendPair(key, nullptr);
    }
};

}  // namespace Vexmo::SceneBuilder
