#pragma once
// The default text of one value, as the printable-list helpers write each
// element: numbers in their shortest form ("2.5", "7"), bools "True"/"False",
// texts themselves, dates in the general form; any other type through its own
// ToString().

#include <concepts>
#include <string>

#include "engine/base/format.h"

namespace printable_text {

template <class T>
concept Formattable = std::constructible_from<engine::FormatArg, const T&>;

template <class T>
concept SelfDescribing = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
requires Formattable<T> || SelfDescribing<T>
[[nodiscard]] std::string TextOf(const T& value) {
    if constexpr (Formattable<T>) {
        return engine::Format("{0}", value);
    } else {
        return value.ToString();
    }
}

// open + the elements' texts joined by `separator` + close.
template <class Range, class Describe>
[[nodiscard]] std::string Joined(const Range& elements, const char* open, const char* separator,
                                 const char* close, Describe describe) {
    std::string text = open;
    bool first = true;
    for (const auto& element : elements) {
        if (!first) text += separator;
        text += describe(element);
        first = false;
    }
    return text + close;
}

}  // namespace printable_text
