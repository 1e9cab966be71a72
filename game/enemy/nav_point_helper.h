#pragma once
// The link arrays of route elements are edited only through these, so that
// an element never appears twice.

#include <algorithm>
#include <vector>

namespace NavPointHelper {

template <class T, class E>
void AddElelmentToArray(std::vector<T>& array, const E& element) {
    if (std::find(array.begin(), array.end(), T(element)) == array.end()) array.push_back(T(element));
}

template <class T, class E>
void RemoveElelmentFromArray(std::vector<T>& array, const E& element) {
    std::erase(array, T(element));
}

}  // namespace NavPointHelper
