#pragma once
// The link arrays of route elements are edited only through these, so that
// an element never appears twice.

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace NavPointHelper {

template <class T, class E>
void AddElelmentToArray(std::vector<T>& array, const E& element) {
    if (std::find(array.begin(), array.end(), T(element)) == array.end()) array.push_back(T(element));
}

template <class T, class E>
void RemoveElelmentFromArray(std::vector<T>& array, const E& element) {
    std::erase(array, T(element));
}

// Drops the entry at `index`; an index past the end changes nothing.
template <class T>
void RemoveElementAt(std::vector<T>& array, size_t index) {
    if (index < array.size()) array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
}

// Destroys at once the object of every element still alive, then empties the array.
template <class T>
void ClearArray(std::vector<T>& array) {
    for (const T& element : array) {
        if (auto* component = element.Get()) engine::DestroyImmediate(component->gameObject());
    }
    array.clear();
}

// Destroys at once every child of `sceneObject`, the last child first.
inline void ClearChilderean(engine::GameObject& sceneObject) {
    const std::vector<engine::Transform*> children = sceneObject.transform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        engine::DestroyImmediate((*child)->gameObject());
}

}  // namespace NavPointHelper
