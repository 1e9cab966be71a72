/*
 * Binds string keys to shared engine sprites: the pair class takes over its base's constructors,
 * and the dictionary stores that pair type.
 */
#pragma once
// Sprites by name (`SpriteManager.sprites`).

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

class StringSpriteKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, std::shared_ptr<engine::Sprite>>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

// Key and value types are repeated from the pair, so change both together.
class DictionaryStringSprite final
    : public StoredPairDictionary<
          SerializedDictionary<StringSpriteKeyValuePair, std::string, std::shared_ptr<engine::Sprite>>> {
public:
    using StoredPairDictionary::GetKeyValuePairs;
};
