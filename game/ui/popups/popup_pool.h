#pragma once
// The label and icon pools of popup views grow by copies of their first
// element under the same parent; the copies drive their own parts.

#include <cstddef>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"

namespace popup_pool {

template <class T>
void Grow(std::vector<engine::Ref<T>>& pool, size_t size) {
    if (pool.size() >= size) return;
    if (pool.empty() || pool.front().Get() == nullptr) {
        engine::LogError("[PopupHelper] A popup pool has no element to clone");
        return;
    }
    while (pool.size() < size) {
        T& first = *pool.front();
        engine::Transform* parent = first.transform().parent();
        engine::GameObject& copy = parent != nullptr ? engine::Instantiate(first.gameObject(), *parent)
                                                     : engine::Instantiate(first.gameObject());
        pool.emplace_back(copy.GetComponent<T>());
    }
}

inline void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) component->gameObject().SetActive(shown);
}

}  // namespace popup_pool
