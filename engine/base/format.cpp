/*
 * Expands a composite pattern in one pass from left to right, copying literal text and replacing
 * each brace item with its argument's text. Compose drives the scan: at an opening brace it hands
 * the position to an ItemReader, which parses the item and gives back where scanning resumes. The
 * argument then writes itself according to the type it holds, and the result is padded to the
 * item's width. Errors are thrown as they are met, so a caller gets either the whole text or an
 * exception. The FormatList overloads differ only in where the number and date rules come from.
 */
#include "engine/base/format.h"

#include <optional>

#include "engine/base/date_time_format.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

// The base library refuses indices and widths from a million up.
constexpr int kItemLimit = 1'000'000;

[[noreturn]] void ThrowBadFormat() {
    throw FormatError(kBadFormatMessage);
}

// The format is a view into the pattern, empty both for "{0}" and for "{0:}".
struct FormatItem {
    std::size_t index = 0;
    int width = 0;  // negative: pad on the right
    std::string_view format;
};

class ItemReader {
public:
    ItemReader(std::string_view pattern, std::size_t at) : pattern(pattern), at(at) {}

    // Reads from just after the opening brace to just after the closing one.
    [[nodiscard]] FormatItem Read() {
        // Blanks may follow the index, the comma and the width, but not precede the index or
        // follow the minus: "{0 , -5 :N0}" gives index 0, width -5 and format "N0", while "{ 0}"
        // throws.
        FormatItem item;
        item.index = static_cast<std::size_t>(Number());
        SkipBlanks();
        if (Peek() == ',') {
            ++at;
            SkipBlanks();
            const bool isLeft = Peek() == '-';
            if (isLeft) {
                ++at;
            }
            item.width = isLeft ? -Number() : Number();
            SkipBlanks();
        }
        if (Peek() == ':') {
            const std::size_t start = ++at;
            // The first closing brace ends the format, and blanks inside it are kept.
            while (at < pattern.size() && pattern[at] != '}') {
                if (pattern[at] == '{') {
                    ThrowBadFormat();
                }
                ++at;
            }
            item.format = pattern.substr(start, at - start);
        }
        if (Peek() != '}') {
            ThrowBadFormat();
        }
        ++at;
        return item;
    }

    [[nodiscard]] std::size_t Position() const noexcept { return at; }

private:
    // The end of the pattern reads as '\0', which matches nothing the parser looks for, so a
    // cut-off item such as "{0,5" ends in the bad format error.
    [[nodiscard]] char Peek() const noexcept { return at < pattern.size() ? pattern[at] : '\0'; }

    void SkipBlanks() noexcept {
        while (Peek() == ' ') {
            ++at;
        }
    }

    int Number() {
        if (Peek() < '0' || Peek() > '9') {
            ThrowBadFormat();
        }
        int value = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (pattern[at++] - '0');
            // Tested after each digit, so the value stays below the limit before the next
            // multiplication and cannot overflow an int, however many digits follow.
            if (value >= kItemLimit) {
                ThrowBadFormat();
            }
        }
        return value;
    }

    std::string_view pattern;
    std::size_t at;
};

void AppendAligned(std::string& out, const std::string& text, int width) {
    const auto wanted = static_cast<std::size_t>(width < 0 ? -width : width);
    const std::size_t length = Utf8CharacterCount(text);  // width counts characters, not bytes
    // A text longer than the width is kept whole; without this test the unsigned subtraction would
    // wrap round.
    const std::size_t padding = wanted > length ? wanted - length : 0;
    if (width > 0) {
        out.append(padding, ' ');
    }
    out += text;
    if (width < 0) {
        out.append(padding, ' ');
    }
}

std::string Compose(const NumberFormat& numbers, const DateTimeFormat& dates, std::string_view pattern,
                    std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces are taken first, in pairs from the left: "{{{0}}}" with 5 gives "{5}".
        const bool isDoubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == '}') {
            if (!isDoubled) {
                ThrowBadFormat();
            }
            out += '}';
            i += 2;
        } else if (c == '{' && isDoubled) {
            out += '{';
            i += 2;
        } else if (c == '{') {
            ItemReader reader(pattern, i + 1);
            const FormatItem item = reader.Read();
            if (item.index >= args.size()) {
                throw FormatError(kBadIndexMessage);
            }
            AppendAligned(out, args[item.index].Write(item.format, numbers, dates), item.width);
            i = reader.Position();
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string FormatArg::Write(std::string_view format, const NumberFormat& numbers,
                             const DateTimeFormat& dates) const {
    // One overload for each type the variant can hold; std::visit does not compile if one is left
    // without a match.
    struct Writer {
        std::string_view format;
        const NumberFormat& numbers;
        const DateTimeFormat& dates;
        std::string operator()(const NumberValue& number) const {
            return FormatNumber(number, format, numbers);
        }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(std::string_view text) const { return std::string(text); }
        std::string operator()(const DateTime& date) const { return FormatDateTime(date, format, dates); }
    };
    return std::visit(Writer{format, numbers, dates}, value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    // Held in a local until Compose returns, since Compose works on references into the culture.
    const auto culture = CurrentCulture();
    return Compose(culture->numbers, culture->dates, pattern, args);
}

std::string FormatList(const NumberFormat& numbers, std::string_view pattern,
                       std::span<const FormatArg> args) {
    const auto culture = CurrentCulture();
    return Compose(numbers, culture->dates, pattern, args);
}

std::string FormatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
    return Compose(culture.numbers, culture.dates, pattern, args);
}

}  // namespace engine
