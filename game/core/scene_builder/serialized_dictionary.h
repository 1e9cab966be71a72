#pragma once
// The scene-builder library's own serialised dictionaries: the contract of the
// game's family (game/core/serialized_dictionary.h) plus add-or-replace
// (SafeAdd) and pair look-up (FindPair). The two families are separate types
// and neither converts to the other. A concrete dictionary derives from
// StoredSceneDictionary, which holds `m_keyValuePairs`.

#include <concepts>
#include <memory>

#include "game/core/serialized_dictionary.h"
#include "game/core/serialized_dictionary_operations.h"
#include "game/core/serialized_key_value_pair.h"

namespace Vexmo::SceneBuilder {

template <class TKey, class TValue>
class SerializedKeyValuePair : public KeyValuePairAccessors<TKey, TValue> {
protected:
    SerializedKeyValuePair() = default;
};

template <class TKeyValuePair, class TKey, class TValue>
requires std::derived_from<TKeyValuePair, SerializedKeyValuePair<TKey, TValue>>
class SerializedDictionary : public SerializedDictionaryOperations<TKeyValuePair, TKey, TValue> {
public:
    using typename SerializedDictionaryOperations<TKeyValuePair, TKey, TValue>::KeyValuePair;

public:  // supplied by each concrete dictionary
    // Replaces the value of the first pair with the key in place, or appends a
    // new pair; never throws for a present key.
    virtual void SafeAdd(const TKey& key, const TValue& value) = 0;
    // The first pair with the key, as the pair object itself so that its value
    // can be changed in place; none without one.
    [[nodiscard]] virtual std::shared_ptr<TKeyValuePair> FindPair(const TKey& key) = 0;

public:  // commands and queries built on them
    void SafeAdd(const KeyValuePair& pair) { SafeAdd(pair.first, pair.second); }
    [[nodiscard]] std::shared_ptr<TKeyValuePair> FindValuePair(const TKey& key) { return FindPair(key); }

protected:
    SerializedDictionary() = default;
};

template <class TBase>
class StoredSceneDictionary : public StoredPairDictionary<TBase> {
public:
    using typename StoredPairDictionary<TBase>::TKeyValuePair;
    using typename StoredPairDictionary<TBase>::TKey;
    using typename StoredPairDictionary<TBase>::TValue;
    using TBase::SafeAdd;

    StoredSceneDictionary() = default;

public:  // commands and queries
    void SafeAdd(const TKey& key, const TValue& value) override {
        if (this->ContainsKey(key)) {
            FindPair(key)->SetValue(value);
            return;
        }
        this->AppendPair(key, value);
    }
    [[nodiscard]] std::shared_ptr<TKeyValuePair> FindPair(const TKey& key) override {
        for (const auto& pair : this->KeyValuePairs()) {
            if (pair->Key() == key) return pair;
        }
        return nullptr;
    }

protected:
    using StoredPairDictionary<TBase>::StoredPairDictionary;
};

}  // namespace Vexmo::SceneBuilder
