#pragma once
// Typed reads of a Hashtable's entries. An absent key reads as the type's
// default (an empty array for the array form), and so does a stored nothing;
// a value of another type is the requester's fault and throws
// std::bad_any_cast. Arrays are stored as std::vector<T>.

#include <any>
#include <string_view>
#include <vector>

#include "game/core/hashtable.h"

class HashtableExtensions final {
public:
    template <class T>
    [[nodiscard]] static T GetFromHash(const Hashtable& hash, std::string_view key) {
        const auto found = hash.find(key);
        if (found == hash.end() || !found->second.has_value()) return T{};
        return std::any_cast<T>(found->second);
    }

    template <class T>
    [[nodiscard]] static std::vector<T> GetArrayFromHash(const Hashtable& hash, std::string_view key) {
        return GetFromHash<std::vector<T>>(hash, key);
    }

    HashtableExtensions() = delete;
};
