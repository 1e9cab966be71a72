#pragma once
// One entry of a serialised dictionary. The accessors are abstract so that the
// dictionaries reach a pair only through them; the concrete pair classes keep
// the two stored fields, `m_keyVariableA` and `m_value`, under the names that
// authored scenes and assets bind to (StoredKeyValuePair below).

#include <concepts>
#include <utility>

// The accessors both dictionary families work through.
template <class TKey, class TValue>
requires std::equality_comparable<TKey>
class KeyValuePairAccessors {
public:
    using KeyType = TKey;
    using ValueType = TValue;

    virtual ~KeyValuePairAccessors() = default;

public:  // accessors, in the slot order of the stored classes
    [[nodiscard]] virtual const TKey& Key() const = 0;
    virtual void SetKey(TKey key) = 0;
    [[nodiscard]] virtual const TValue& Value() const = 0;
    virtual void SetValue(TValue value) = 0;

public:  // queries
    // A copy of both, read through the accessors now.
    [[nodiscard]] std::pair<TKey, TValue> AsKeyValuePair() const { return {Key(), Value()}; }

protected:
    KeyValuePairAccessors() = default;
    KeyValuePairAccessors(const KeyValuePairAccessors&) = default;
    KeyValuePairAccessors(KeyValuePairAccessors&&) noexcept = default;
    KeyValuePairAccessors& operator=(const KeyValuePairAccessors&) = default;
    KeyValuePairAccessors& operator=(KeyValuePairAccessors&&) noexcept = default;
};

// The pair base of the game's dictionaries (the scene-builder library has its own).
template <class TKey, class TValue>
class SerializedKeyValuePair : public KeyValuePairAccessors<TKey, TValue> {
protected:
    SerializedKeyValuePair() = default;
};

// The stored fields of a concrete pair class of either family; TBase is that
// family's SerializedKeyValuePair<TKey, TValue>.
template <class TBase>
class StoredKeyValuePair : public TBase {
public:
    using TKey = typename TBase::KeyType;
    using TValue = typename TBase::ValueType;

    StoredKeyValuePair(TKey key, TValue value) : m_keyVariableA(std::move(key)), m_value(std::move(value)) {}

public:  // accessors
    [[nodiscard]] const TKey& Key() const override { return m_keyVariableA; }
    void SetKey(TKey key) override { m_keyVariableA = std::move(key); }
    [[nodiscard]] const TValue& Value() const override { return m_value; }
    void SetValue(TValue value) override { m_value = std::move(value); }

private:
    TKey m_keyVariableA;
    TValue m_value;
};
