#pragma once
// Named scene objects for scene building.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/scene_builder/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

namespace Vexmo::SceneBuilder {

class StringSceneNodeKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, engine::Ref<engine::GameObject>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringSceneNodeDictionary final
    : public StoredSceneDictionary<
          SerializedDictionary<StringSceneNodeKeyValuePair, std::string, engine::Ref<engine::GameObject>>> {
public:
    StringSceneNodeDictionary() = default;
    // One pair (key, none) per key in array order, without a duplicate test.
    explicit StringSceneNodeDictionary(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) AppendPair(key, nullptr);
    }
};

}  // namespace Vexmo::SceneBuilder
