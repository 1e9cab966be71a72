#pragma once
// The base library's composite formatting: "{index[,width][:format]}" items
// replaced by their arguments, "{{" and "}}" for single braces.
//
//   engine::Format("{0:00}:{1:00}", minutes, seconds)              -> "04:09"
//   engine::Format(Global::numberFormat, "{0:N0}", 1234567)       -> "1 234 567"
//
// Numbers follow number_text.h, date-times date_time_format.h; bools write
// "True"/"False" and texts themselves (both ignore an item's format). A width
// pads with blanks on the left, a negative width on the right. A pattern that
// is not well formed, an index beyond the arguments or a bad item format throws
// FormatError. An item's format text cannot contain braces.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/culture.h"
#include "engine/base/date_time.h"
#include "engine/base/format_error.h"
#include "engine/base/number_text.h"

namespace engine {

// One argument of a composite format. Texts are held as views: an argument
// list must not outlive the strings it was made from.
class FormatArg {
public:
    template <FormattableNumber T>
    FormatArg(T number) noexcept : value(NumberValue(number)) {}  // implicit, as are all below
    FormatArg(bool flag) noexcept : value(flag) {}
    FormatArg(const char* text) noexcept
        : value(text != nullptr ? std::string_view(text) : std::string_view()) {}
    FormatArg(std::string_view text) noexcept : value(text) {}
    FormatArg(const std::string& text) noexcept : value(std::string_view(text)) {}
    FormatArg(const DateTime& date) noexcept : value(date) {}
    // A character or a pointer would otherwise slip in as a number or a bool.
    template <CharacterType T>
    FormatArg(T) = delete;
    template <class T>
    FormatArg(const T*) = delete;

    // The argument's text for one format item.
    [[nodiscard]] std::string Write(std::string_view format, const NumberFormat& numbers,
                                    const DateTimeFormat& dates) const;

private:
    std::variant<NumberValue, bool, std::string_view, DateTime> value;
};

// Numbers and dates in the current culture.
[[nodiscard]] std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);
// Numbers with `numbers`, dates still in the current culture (as when the base
// library is handed a number format alone).
[[nodiscard]] std::string FormatList(const NumberFormat& numbers, std::string_view pattern,
                                     std::span<const FormatArg> args);
[[nodiscard]] std::string FormatList(const Culture& culture, std::string_view pattern,
                                     std::span<const FormatArg> args);

template <class... Args>
[[nodiscard]] std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(pattern, list);
}

template <class... Args>
[[nodiscard]] std::string Format(const NumberFormat& numbers, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(numbers, pattern, list);
}

template <class... Args>
[[nodiscard]] std::string Format(const Culture& culture, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(culture, pattern, list);
}

}  // namespace engine
