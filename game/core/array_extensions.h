#pragma once
// Helpers on arrays (std::vector standing for a fixed-size array), called as
// if they were its members. Random picks come from the engine's generator.

#include <string>
#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "game/core/printable_text.h"

class ArrayExtensions final {
public:  // picking and ordering
    // The default value for an empty array.
    template <class T>
    [[nodiscard]] static T GetRandom(const std::vector<T>& array);
    // In place; the same array comes back.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& array);
    template <class T>
    static void Swap(std::vector<T>& array, int index1, int index2);

public:  // texts: "{}" when empty, else "{a, b, c}"
    template <class T>
    [[nodiscard]] static std::string ToPrintableString(const std::vector<T>& array);
    template <class T, class F>
    [[nodiscard]] static std::string ToPrintableString(const std::vector<T>& array, F func);
    // One inner array per line: "{\n\t{1, 2},\n\t{3}\n}".
    template <class T>
    [[nodiscard]] static std::string ToPrintableString(const std::vector<std::vector<T>>& array);

public:  // mapping
    // One filter(element) per element, in order; nothing is dropped.
    template <class T, class F>
    [[nodiscard]] static auto GetFilteredArray(const std::vector<T>& array, F filter);

    ArrayExtensions() = delete;
};

template <class T>
T ArrayExtensions::GetRandom(const std::vector<T>& array) {
    if (array.empty()) return T{};
    return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
}

template <class T>
std::vector<T>& ArrayExtensions::Shuffle(std::vector<T>& array) {
    // The pick excludes k itself, so no element stays where it was (Sattolo's
    // cycle): not every order can come up.
    for (int k = static_cast<int>(array.size()) - 1; k > 0; --k) {
        Swap(array, k, engine::Random::Range(0, k));
    }
    return array;
}

template <class T>
void ArrayExtensions::Swap(std::vector<T>& array, int index1, int index2) {
    using std::swap;
    swap(array.at(static_cast<size_t>(index1)), array.at(static_cast<size_t>(index2)));
}

template <class T>
std::string ArrayExtensions::ToPrintableString(const std::vector<T>& array) {
    return printable_text::Joined(array, "{", ", ", "}",
                                  [](const T& e) { return printable_text::TextOf(e); });
}

template <class T, class F>
std::string ArrayExtensions::ToPrintableString(const std::vector<T>& array, F func) {
    return printable_text::Joined(array, "{", ", ", "}",
                                  [&func](const T& e) { return printable_text::TextOf(func(e)); });
}

template <class T>
std::string ArrayExtensions::ToPrintableString(const std::vector<std::vector<T>>& array) {
    if (array.empty()) return "{}";
    return printable_text::Joined(array, "{\n\t", ",\n\t", "\n}",
                                  [](const std::vector<T>& inner) { return ToPrintableString(inner); });
}

template <class T, class F>
auto ArrayExtensions::GetFilteredArray(const std::vector<T>& array, F filter) {
    std::vector<std::decay_t<decltype(filter(array.front()))>> filtered;
    filtered.reserve(array.size());
    for (const T& element : array) filtered.push_back(filter(element));
    return filtered;
}
