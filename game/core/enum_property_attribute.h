#pragma once
// The editor attribute of a drop-down field: the texts offered and the index
// picked. Built from a type, it offers that type's `items` when the type
// derives from Enumeration, and only "Assign Enumeration Type" otherwise.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/enumeration.h"

class EnumPropertyAttribute {
public:
    template <class T>
    explicit EnumPropertyAttribute(std::type_identity<T> /*type*/) : items(ItemsOf<T>()) {}
    explicit EnumPropertyAttribute(std::vector<std::string> texts) : items(std::move(texts)) {}

    const std::vector<std::string> items;
    int selected = 0;

private:
    template <class T>
    [[nodiscard]] static std::vector<std::string> ItemsOf() {
        if constexpr (std::is_base_of_v<Enumeration, T>) {
            return T::items;
        } else {
            return {"Assign Enumeration Type"};
        }
    }
};
