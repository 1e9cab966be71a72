#pragma once
// Texts by text (`TranslationAsset.texts`).

#include <string>
#include <vector>

#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_key_value_pair.h"

class StringStringKeyValuePair final
    : public StoredKeyValuePair<SerializedKeyValuePair<std::string, std::string>> {
public:
    using StoredKeyValuePair::StoredKeyValuePair;
};

class StringStringDictionary final
    : public StoredPairDictionary<SerializedDictionary<StringStringKeyValuePair, std::string, std::string>> {
public:
    StringStringDictionary() = default;
    // One pair (key, "") per key in array order, without the test of Add: a
    // repeated key gives two pairs.
    explicit StringStringDictionary(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) AppendPair(key, std::string());
    }
};
