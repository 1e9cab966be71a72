#pragma once
// Helpers on lists (std::vector), called as if they were its members. The
// object pools take their entries with Pop. Random picks come from the
// engine's generator.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/core/printable_text.h"

class ListExtensions final {
public:  // picking
    // -1 for an empty list.
    template <class T>
    [[nodiscard]] static int RandomIndex(const std::vector<T>& list);
    // Removes and returns the element at `index`; past the end, the default
    // value and the list unchanged. A negative index is the caller's fault.
    template <class T>
    static T Pop(std::vector<T>& list, int index);
    template <class T>
    static T PopRandom(std::vector<T>& list);

public:  // texts: "[]" when empty, else "[a, b, c]"
    template <class T>
    [[nodiscard]] static std::string ToPrintableString(const std::vector<T>& list);
    template <class T, class F>
    [[nodiscard]] static std::string ToPrintableString(const std::vector<T>& list, F func);

    ListExtensions() = delete;
};

template <class T>
int ListExtensions::RandomIndex(const std::vector<T>& list) {
    if (list.empty()) return -1;
    return engine::Random::Range(0, static_cast<int>(list.size()));
}

template <class T>
T ListExtensions::Pop(std::vector<T>& list, int index) {
    if (index < 0)
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    if (static_cast<size_t>(index) >= list.size()) return T{};
    T taken = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    return taken;
}

template <class T>
T ListExtensions::PopRandom(std::vector<T>& list) {
    if (list.empty()) return T{};
    return Pop(list, engine::Random::Range(0, static_cast<int>(list.size())));
}

template <class T>
std::string ListExtensions::ToPrintableString(const std::vector<T>& list) {
    return printable_text::Joined(list, "[", ", ", "]", [](const T& e) { return printable_text::TextOf(e); });
}

template <class T, class F>
std::string ListExtensions::ToPrintableString(const std::vector<T>& list, F func) {
    return printable_text::Joined(list, "[", ", ", "]",
                                  [&func](const T& e) { return printable_text::TextOf(func(e)); });
}
