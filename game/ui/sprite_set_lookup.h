#pragma once
// Checked reads of the sprite sets and id maps: an index outside its array
// logs an error naming the look-up and answers none.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/sprite.h"

namespace sprite_sets {

template <class T>
[[nodiscard]] const T* At(const std::vector<T>& items, int index, std::string_view what) {
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        return &items[static_cast<std::size_t>(index)];
    engine::LogError("[SpriteManager] " + std::string(what) + ": index " + std::to_string(index) +
                     " outside 0.." + std::to_string(static_cast<int>(items.size()) - 1));
    return nullptr;
}

[[nodiscard]] inline std::shared_ptr<engine::Sprite> SpriteAt(
    const std::vector<std::shared_ptr<engine::Sprite>>& set, int index, std::string_view what) {
    const auto* found = At(set, index, what);
    return found != nullptr ? *found : nullptr;
}

}  // namespace sprite_sets
