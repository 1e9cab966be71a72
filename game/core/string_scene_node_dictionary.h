#pragma once
// Scene nodes by name.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

class StringSceneNodeKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, engine::Ref<engine::GameObject>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringSceneNodeDictionary final
    : public StoredPairDictionary<
          SerializedDictionary<StringSceneNodeKeyValuePair, std::string, engine::Ref<engine::GameObject>>> {
public:
    StringSceneNodeDictionary() = default;
    // One pair (key, none) per key in array order, without the test of Add: a
    // repeated key gives two pairs.
    explicit StringSceneNodeDictionary(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) AppendPair(key, nullptr);
    }
};
