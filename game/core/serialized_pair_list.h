#pragma once
// The stored list of a serialised dictionary: its pair objects in authored
// order. Pairs are shared objects because the list hands them out (a pair
// found by key is changed in place, and a list copied into a new dictionary
// keeps the same pairs). Every add or remove moves the change count, so an
// enumeration that is under way fails at its next step instead of skipping or
// repeating a pair.

#include <cassert>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// The next step of an enumeration whose list gained or lost pairs.
class CollectionModifiedError : public std::logic_error {
public:
    CollectionModifiedError()
        : std::logic_error("Collection was modified; enumeration operation may not execute.") {}
};

template <class TPair>
class SerializedPairList {
public:
    using PairPointer = std::shared_ptr<TPair>;
    using const_iterator = typename std::vector<PairPointer>::const_iterator;

    SerializedPairList() = default;
    // A copy holds the same pair objects in a list of its own. Every change of
    // a list's contents, assignment and move included, moves its change count
    // forward, never back.
    SerializedPairList(const SerializedPairList& other) : pairs(other.pairs) {}
    SerializedPairList(SerializedPairList&& other) noexcept : pairs(std::move(other.pairs)) {
        ++other.changes;
    }
    SerializedPairList& operator=(const SerializedPairList& other) {
        if (this != &other) {
            pairs = other.pairs;
            ++changes;
        }
        return *this;
    }
    SerializedPairList& operator=(SerializedPairList&& other) noexcept {
        if (this != &other) {
            pairs = std::move(other.pairs);
            ++changes;
            ++other.changes;
        }
        return *this;
    }
    ~SerializedPairList() = default;

public:  // commands; each one invalidates running enumerations
    void Add(PairPointer pair) {
        assert(pair != nullptr && "a stored list never holds an absent pair");
        pairs.push_back(std::move(pair));
        ++changes;
    }
    void RemoveAt(int index) {
        CheckIndex(index);
        pairs.erase(pairs.begin() + index);
        ++changes;
    }
    void Clear() noexcept {
        pairs.clear();
        ++changes;
    }

public:  // queries
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(pairs.size()); }
    [[nodiscard]] const PairPointer& operator[](int index) const {
        CheckIndex(index);
        return pairs[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] const_iterator begin() const noexcept { return pairs.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return pairs.end(); }
    // Moves on every add and remove; an enumeration compares it at each step.
    [[nodiscard]] std::uint64_t Version() const noexcept { return changes; }

private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
    }

    std::vector<PairPointer> pairs;
    std::uint64_t changes = 0;
};
