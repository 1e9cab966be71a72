#pragma once
// The game's serialised dictionaries: look-up tables that authored components
// and assets carry as an ordered list of pair objects. SerializedDictionary is
// the generic base; a concrete dictionary derives from StoredPairDictionary,
// which holds the stored list under its stored name, `m_keyValuePairs`.
//
//   class StringFloatKeyValuePair final
//       : public StoredKeyValuePair<SerializedKeyValuePair<std::string, float>> { ... };
//   class DictionaryStringFloat final
//       : public StoredPairDictionary<SerializedDictionary<StringFloatKeyValuePair, std::string, float>> {};
//
// Text keys compare exactly, letter case included.

#include <concepts>
#include <memory>
#include <stdexcept>

#include "game/core/serialized_dictionary_operations.h"
#include "game/core/serialized_key_value_pair.h"

template <class TKeyValuePair, class TKey, class TValue>
requires std::derived_from<TKeyValuePair, SerializedKeyValuePair<TKey, TValue>>
class SerializedDictionary : public SerializedDictionaryOperations<TKeyValuePair, TKey, TValue> {
protected:
    SerializedDictionary() = default;
};

// The stored list and the Add of a concrete dictionary of either family; TBase
// is that family's SerializedDictionary<TKeyValuePair, TKey, TValue>.
template <class TBase>
class StoredPairDictionary : public TBase {
public:
    using TKeyValuePair = typename TBase::PairType;
    using TKey = typename TBase::KeyType;
    using TValue = typename TBase::ValueType;
    using TBase::Add;
    using typename TBase::PairList;

    StoredPairDictionary() = default;
    // A copy holds copies of the pairs, as a copied component holds a table of
    // its own; values that refer to objects still refer to the same ones.
    StoredPairDictionary(const StoredPairDictionary& other)
        : TBase(other), m_keyValuePairs(CopyPairs(other)) {}
    StoredPairDictionary(StoredPairDictionary&&) noexcept = default;
    StoredPairDictionary& operator=(const StoredPairDictionary& other) {
        if (this != &other) m_keyValuePairs = CopyPairs(other);
        return *this;
    }
    StoredPairDictionary& operator=(StoredPairDictionary&&) noexcept = default;
    ~StoredPairDictionary() override = default;

public:  // commands
    void Add(const TKey& key, const TValue& value) override {
        if (this->ContainsKey(key)) throw std::invalid_argument(kDictionaryDuplicateKeyMessage);
        AppendPair(key, value);
    }

protected:
    // Takes the given list as the stored one: the same pair objects, a list of its own.
    explicit StoredPairDictionary(PairList pairs) : m_keyValuePairs(std::move(pairs)) {}

    [[nodiscard]] PairList& KeyValuePairs() override { return m_keyValuePairs; }
    [[nodiscard]] const PairList& KeyValuePairs() const override { return m_keyValuePairs; }
    // The list itself, not a copy; the instances that offer it make it public.
    [[nodiscard]] PairList& GetKeyValuePairs() noexcept { return m_keyValuePairs; }
    // Appends without the test of Add, as the key-array constructors do.
    void AppendPair(const TKey& key, const TValue& value) {
        m_keyValuePairs.Add(std::make_shared<TKeyValuePair>(key, value));
    }

private:
    [[nodiscard]] static PairList CopyPairs(const StoredPairDictionary& other) {
        PairList copy;
        for (const auto& pair : other.m_keyValuePairs) copy.Add(std::make_shared<TKeyValuePair>(*pair));
        return copy;
    }

    PairList m_keyValuePairs;
};
