#pragma once
// Named meshes for scene building.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/core/scene_builder/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

namespace Vexmo::SceneBuilder {

class StringMeshKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, std::shared_ptr<engine::Mesh>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringMeshDictionary final
    : public StoredSceneDictionary<
          SerializedDictionary<StringMeshKeyValuePair, std::string, std::shared_ptr<engine::Mesh>>> {
public:
    StringMeshDictionary() = default;
    // One pair (key, none) per key in array order, without a duplicate test.
    explicit StringMeshDictionary(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) AppendPair(key, nullptr);
    }
};

}  // namespace Vexmo::SceneBuilder
