#pragma once
// The dictionary a content table is kept in: look-ups by key, iteration in
// the order the entries were added (the row order of the table, or the order
// a loader sorted them into). Keys are unique.
//
// Hazard: Add moves entries in memory, so pointers and references from Find
// or the indexer last only until the next Add or Clear.

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

template <class K, class V>
class ContentDictionary {
public:
    using Entry = std::pair<K, V>;

public:  // commands
    // A key already present throws std::invalid_argument; loaders check first
    // so that their error names the row.
    void Add(K key, V value) {
        if (ContainsKey(key))
            throw std::invalid_argument("An item with the same key has already been added.");
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
    }
    void Clear() noexcept {
        entries.clear();
        index.clear();
    }

public:  // look-ups
    template <class Key>
    [[nodiscard]] bool ContainsKey(const Key& key) const {
        return index.find(key) != index.end();
    }
    // None when the key is absent.
    template <class Key>
    [[nodiscard]] const V* Find(const Key& key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    template <class Key>
    [[nodiscard]] V* Find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    template <class Key>
    bool TryGetValue(const Key& key, V& value) const {
        const V* found = Find(key);
        if (found != nullptr) value = *found;
        return found != nullptr;
    }
    // An absent key throws std::out_of_range.
    template <class Key>
    [[nodiscard]] const V& operator[](const Key& key) const {
        const V* found = Find(key);
        if (found == nullptr) throw std::out_of_range("The given key was not present in the dictionary.");
        return *found;
    }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(entries.size()); }
    [[nodiscard]] bool empty() const noexcept { return entries.empty(); }

public:  // iteration, in order of addition
    [[nodiscard]] auto begin() const noexcept { return entries.begin(); }
    [[nodiscard]] auto end() const noexcept { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::map<K, std::size_t, std::less<>> index;  // key to position in `entries`
};
