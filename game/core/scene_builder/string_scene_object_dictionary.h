#pragma once
// Named SceneObject components for scene building.

#include <string>

#include "engine/core/ref.h"
#include "game/core/scene_builder/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"
#include "game/fx/scene_object.h"

namespace Vexmo::SceneBuilder {

class StringSceneObjectKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, engine::Ref<SceneObject>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringSceneObjectDictionary final
    : public StoredSceneDictionary<
          SerializedDictionary<StringSceneObjectKeyValuePair, std::string, engine::Ref<SceneObject>>> {
public:
    StringSceneObjectDictionary() = default;
    // A list of its own holding the same pair objects: a value set through a
    // shared pair shows in both, while adding to or removing from either list
    // does not reach the other.
    explicit StringSceneObjectDictionary(const PairList& list) : StoredSceneDictionary(list) {}
};

}  // namespace Vexmo::SceneBuilder
