#pragma once
// The operations of a serialised dictionary, shared by the game's family
// (serialized_dictionary.h) and the scene-builder family. The stored list of
// pairs is the only state: every operation scans it in list order and the
// first pair with a matching key wins, so a list that holds a key twice (as
// authored data may) answers with its first pair while Count counts both.
// Look-ups cost a scan of the list; there is no index to fall out of date.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/serialized_key_value_pair.h"
#include "game/core/serialized_pair_list.h"

inline constexpr const char* kDictionaryDuplicateKeyMessage =
    "The dictionary already contains an entry with the specified key";
inline constexpr const char* kDictionaryMissingKeyMessage = "No value was found for the given key";

// Asked of an enumeration that cannot be restarted.
class NotSupportedError : public std::logic_error {
public:
    NotSupportedError() : std::logic_error("Specified method is not supported.") {}
};

template <class TKeyValuePair, class TKey, class TValue>
requires std::derived_from<TKeyValuePair, KeyValuePairAccessors<TKey, TValue>>
class SerializedDictionaryOperations {
public:
    using PairType = TKeyValuePair;
    using KeyType = TKey;
    using ValueType = TValue;
    using KeyValuePair = std::pair<TKey, TValue>;
    using PairList = SerializedPairList<TKeyValuePair>;

    // Steps through the live list: each step reads the pair's key and value as
    // they are then. Adding or removing pairs after the first step makes the
    // next step throw CollectionModifiedError; a value changed in place does not.
    // The dictionary must outlive it.
    class Enumerator {
    public:
        explicit Enumerator(const SerializedDictionaryOperations& owner) noexcept : dictionary(&owner) {}

        bool MoveNext() {
            if (state == State::Ended) return false;
            if (state == State::NotStarted) {
                list = &dictionary->KeyValuePairs();
                version = list->Version();
                state = State::Running;
            }
            if (list->Version() != version) throw CollectionModifiedError();
            if (next >= list->Count()) {
                Dispose();
                return false;
            }
            const auto& pair = (*list)[next++];
            current = KeyValuePair(pair->Key(), pair->Value());
            return true;
        }
        [[nodiscard]] const KeyValuePair& Current() const noexcept { return current; }
        [[noreturn]] void Reset() { throw NotSupportedError(); }
        // Ends the enumeration early; later steps report the end.
        void Dispose() noexcept {
            state = State::Ended;
            list = nullptr;
        }

    private:
        enum class State { NotStarted, Running, Ended };
        const SerializedDictionaryOperations* dictionary;
        const PairList* list = nullptr;
        std::uint64_t version = 0;
        int next = 0;
        KeyValuePair current{};
        State state = State::NotStarted;
    };

    // Range-for over an Enumerator, with its failures.
    class Iterator {
    public:
        using value_type = KeyValuePair;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Enumerator steps)
            : enumerator(std::move(steps)), hasCurrent(enumerator.MoveNext()) {}
        [[nodiscard]] const KeyValuePair& operator*() const noexcept { return enumerator.Current(); }
        [[nodiscard]] const KeyValuePair* operator->() const noexcept { return &enumerator.Current(); }
        Iterator& operator++() {
            hasCurrent = enumerator.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        [[nodiscard]] bool operator==(std::default_sentinel_t /*end*/) const noexcept { return !hasCurrent; }

    private:
        Enumerator enumerator;
        bool hasCurrent;
    };

    virtual ~SerializedDictionaryOperations() = default;

public:  // supplied by each concrete dictionary
    // Appends a new pair; a key that is present throws std::invalid_argument
    // (kDictionaryDuplicateKeyMessage) and leaves the list as it was.
    virtual void Add(const TKey& key, const TValue& value) = 0;

public:  // commands
    void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }
    // The indexer's setter: the first pair with the key takes the value and
    // keeps its place; without one, Add appends.
    void Set(const TKey& key, const TValue& value) {
        for (int i = 0; i < KeyValuePairs().Count(); ++i) {
            const auto& pair = KeyValuePairs()[i];
            if (pair->Key() == key) {
                pair->SetValue(value);
                return;
            }
        }
        Add(key, value);
    }
    // Removes the first pair with the key; later pairs with it stay.
    bool Remove(const TKey& key) {
        for (int i = 0; i < KeyValuePairs().Count(); ++i) {
            if (KeyValuePairs()[i]->Key() == key) {
                KeyValuePairs().RemoveAt(i);
                return true;
            }
        }
        return false;
    }
    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.first); }
    void Clear() { KeyValuePairs().Clear(); }
    // Pair i goes to array[index + i]. A position outside the array throws
    // std::out_of_range when it is reached; the positions before it stay written.
    void CopyTo(std::span<KeyValuePair> array, int index) const {
        for (int i = 0; i < KeyValuePairs().Count(); ++i) {
            const std::int64_t position = std::int64_t{index} + i;
            if (position < 0 || position >= static_cast<std::int64_t>(array.size())) {
                throw std::out_of_range("Index was outside the bounds of the array.");
            }
            const auto& pair = KeyValuePairs()[i];
            array[static_cast<std::size_t>(position)] = KeyValuePair(pair->Key(), pair->Value());
        }
    }

public:  // queries
    [[nodiscard]] bool ContainsKey(const TKey& key) const { return FindFirst(key) != nullptr; }
    [[nodiscard]] bool ContainsValue(const TValue& value) const {
        return std::ranges::any_of(KeyValuePairs(),
                                   [&](const auto& pair) { return ValuesEqual(pair->Value(), value); });
    }
    // A miss leaves the value type's empty value (none, 0, false, a record of zeros).
    bool TryGetValue(const TKey& key, TValue& value) const {
        if (const TKeyValuePair* pair = FindFirst(key)) {
            value = pair->Value();
            return true;
        }
        value = TValue{};
        return false;
    }
    // A miss throws std::invalid_argument (kDictionaryMissingKeyMessage).
    [[nodiscard]] TValue GetValue(const TKey& key) const {
        if (const TKeyValuePair* pair = FindFirst(key)) return pair->Value();
        throw std::invalid_argument(kDictionaryMissingKeyMessage);
    }
    // The indexer's getter.
    [[nodiscard]] TValue operator[](const TKey& key) const { return GetValue(key); }
    // Only the first pair with the pair's key is consulted.
    [[nodiscard]] bool Contains(const KeyValuePair& pair) const {
        const TKeyValuePair* found = FindFirst(pair.first);
        return found != nullptr && ValuesEqual(found->Value(), pair.second);
    }
    [[nodiscard]] int Count() const { return KeyValuePairs().Count(); }
    [[nodiscard]] bool IsReadOnly() const noexcept { return false; }
    // Copies in list order, repeats included; later changes reach neither side.
    [[nodiscard]] std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(static_cast<std::size_t>(Count()));
        for (const auto& pair : KeyValuePairs()) keys.push_back(pair->Key());
        return keys;
    }
    [[nodiscard]] std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(static_cast<std::size_t>(Count()));
        for (const auto& pair : KeyValuePairs()) values.push_back(pair->Value());
        return values;
    }
    // A hashed copy; a repeated key throws std::invalid_argument at its second pair.
    [[nodiscard]] std::unordered_map<TKey, TValue> ToDictionary() const {
        std::unordered_map<TKey, TValue> map;
        for (const auto& pair : KeyValuePairs()) {
            if (!map.emplace(pair->Key(), pair->Value()).second) {
                throw std::invalid_argument("An item with the same key has already been added.");
            }
        }
        return map;
    }

public:  // enumeration
    [[nodiscard]] Enumerator GetEnumerator() const { return Enumerator(*this); }
    [[nodiscard]] Iterator begin() const { return Iterator(GetEnumerator()); }
    [[nodiscard]] std::default_sentinel_t end() const noexcept { return {}; }

protected:
    SerializedDictionaryOperations() = default;
    SerializedDictionaryOperations(const SerializedDictionaryOperations&) = default;
    SerializedDictionaryOperations(SerializedDictionaryOperations&&) noexcept = default;
    SerializedDictionaryOperations& operator=(const SerializedDictionaryOperations&) = default;
    SerializedDictionaryOperations& operator=(SerializedDictionaryOperations&&) noexcept = default;

    // The concrete dictionary's stored list, `m_keyValuePairs`.
    [[nodiscard]] virtual PairList& KeyValuePairs() = 0;
    [[nodiscard]] virtual const PairList& KeyValuePairs() const = 0;

private:
    [[nodiscard]] const TKeyValuePair* FindFirst(const TKey& key) const {
        for (const auto& pair : KeyValuePairs()) {
            if (pair->Key() == key) return pair.get();
        }
        return nullptr;
    }
    // The value type's default equality: references by identity, records field
    // by field, and floats by value with NaN equal to NaN, as the base library has it.
    [[nodiscard]] static bool ValuesEqual(const TValue& a, const TValue& b) {
        if constexpr (std::is_floating_point_v<TValue>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }
};
