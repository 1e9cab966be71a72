/*
 * Turns a number into text under a format string. FormatNumber answers NaN and the infinities
 * first, then lets ParseStandard decide between StandardText, which dispatches on the letter, and
 * FormatNumberPattern for custom text. The decimal forms get their digits, round where the format
 * asks for it, and only then pick a sign and lay out text, because FixedText and GeneralText never
 * round. In DecimalDigits, `scale` counts the digits before the point: digits "1234" with scale 2
 * are 12.34. GeneralText writes its own sign, while FixedText leaves the sign to its caller.
 */
#include "engine/base/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/base/decimal_digits.h"
#include "engine/base/format_error.h"
#include "engine/base/number_pattern.h"

namespace engine {
namespace {

// Being [[noreturn]], it lets StandardText end in a throwing default case without a return value.
[[noreturn]] void ThrowBadSpecifier() {
    throw FormatError(kBadSpecifierMessage);
}

// Inserts group separators into a run of integer digits, right to left.
std::string Grouped(const std::string& integerDigits, const NumberFormat& numbers) {
    if (numbers.groupSizes.empty()) {
        return integerDigits;
    }
    // With sizes {3, 2} and "123456789" the cuts are 3, 5 and 7, which gives "12,34,56,789" with a
    // comma as separator.
    std::vector<std::size_t> cuts;  // digit counts from the right after which a separator goes
    std::size_t total = 0;
    std::size_t sizeIndex = 0;
    while (true) {
        const int size = numbers.groupSizes[sizeIndex];
        // A size of zero or less ends the grouping, so the digits further left stay in one run. It
        // also guarantees that `total` grows on each pass, without which the loop might not end.
        if (size <= 0) {
            break;
        }
        total += static_cast<std::size_t>(size);
        // Stopping at equality keeps a separator from landing in front of the first digit: "123"
        // with size 3 gets no cut.
        if (total >= integerDigits.size()) {
            break;
        }
        cuts.push_back(total);
        // Once the list runs out, its last size repeats for the rest of the number.
        if (sizeIndex + 1 < numbers.groupSizes.size()) {
            ++sizeIndex;
        }
    }
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += integerDigits[i];
        const std::size_t remaining = n - i - 1;
        if (std::find(cuts.begin(), cuts.end(), remaining) != cuts.end()) {
            out += numbers.groupSeparator;
        }
    }
    return out;
}

// The digits as fixed-point text with `decimals` places; already rounded.
std::string FixedText(const DecimalDigits& d, int decimals, bool isGrouped, const NumberFormat& numbers) {
    // A value below one has no integer digits, so a single zero stands in for them.
    std::string integerDigits = "0";
    if (d.scale > 0) {
        integerDigits = d.digits.substr(0, std::min<std::size_t>(d.scale, d.digits.size()));
        // Digits can be fewer than the scale: "12" with scale 4 is padded to "1200".
        integerDigits.resize(static_cast<std::size_t>(d.scale), '0');
    }
    std::string out = isGrouped ? Grouped(integerDigits, numbers) : integerDigits;
    if (decimals > 0) {
        out += numbers.decimalSeparator;
        for (int k = 0; k < decimals; ++k) {
            // The index is negative for zeros between the point and the first digit, and past the
            // end for trailing zeros. For 0.05 (digits "5", scale -1) with three decimals it runs
            // -1, 0, 1 and writes "050".
            const int index = d.scale + k;
            out += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
        }
    }
    return out;
}

// Writes the letter, a sign in every case and at least two digits: 7 gives "E+07", -5 gives
// "E-05", 100 gives "E+100". The plus is a fixed character, while the minus comes from `numbers`.
std::string Exponent(int exponent, char letter, const NumberFormat& numbers) {
    std::string out(1, letter);
    out += exponent < 0 ? numbers.negativeSign : "+";
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) {
        digits.insert(0, 1, '0');
    }
    return out + digits;
}

// The general form: fixed while the integer part fits in `maxDigits` and the
// value is at least 10^-4, otherwise one digit, the point and an exponent.
std::string GeneralText(const DecimalDigits& d, int maxDigits, char exponentLetter,
                        const NumberFormat& numbers) {
    // Returning before SignText means a negative zero prints without a sign.
    if (d.IsZero()) {
        return "0";
    }
    // 0.0001 has digits "1" and scale -3, so it stays fixed. 0.00001 has scale -4 and becomes
    // "1E-05".
    const bool isScientific = d.scale > maxDigits || d.scale < -3;
    const int pointAt = isScientific ? 1 : d.scale;
    std::string out = SignText(d, numbers);
    if (pointAt > 0) {
        std::string integerDigits = d.digits.substr(0, std::min<std::size_t>(pointAt, d.digits.size()));
        integerDigits.resize(static_cast<std::size_t>(pointAt), '0');
        out += integerDigits;
        // The separator is written only when digits remain after it, so a whole number does not
        // end in a bare point.
        if (static_cast<int>(d.digits.size()) > pointAt) {
            out += numbers.decimalSeparator;
            out += d.digits.substr(pointAt);
        }
    } else {
        out +=
            "0" + numbers.decimalSeparator + std::string(static_cast<std::size_t>(-pointAt), '0') + d.digits;
    }
    if (isScientific) {
        // The scientific form keeps one digit before the point, so the exponent is one less than
        // the scale: 12000 has scale 5 and gives "1.2E+04".
        out += Exponent(d.scale - 1, exponentLetter, numbers);
    }
    return out;
}

// Integers are written in full, with no exponent at any size. For floating-point values the limit
// is raised to the length of the shortest digits, so the float 16777216, which needs eight, stays
// fixed although a float's usual limit is seven.
std::string RoundTripText(const NumberValue& value, const NumberFormat& numbers) {
    const DecimalDigits d = ShortestDigits(value);
    if (!value.IsFloatingPoint()) {
        return SignText(d, numbers) + FixedText(d, 0, false, numbers);
    }
    const int maxDigits = std::max(static_cast<int>(d.digits.size()), SignificantDigitsOf(value));
    return GeneralText(d, maxDigits, 'E', numbers);
}

// Expands a percent or currency layout in one pass; inserted text is not scanned again. `number`
// must come without a sign, since a '-' in the layout supplies it. Characters such as parentheses
// are copied as they are.
std::string LaidOut(const std::string& layout, const std::string& number, const NumberFormat& numbers) {
    std::string out;
    for (const char c : layout) {
        switch (c) {
            case 'n':
                out += number;
                break;
            case '$':
                out += numbers.currencySymbol;
                break;
            case '%':
                out += numbers.percentSymbol;
                break;
            case '-':
                out += numbers.negativeSign;
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

struct StandardFormat {
    char letter = 'G';
    int precision = -1;  // none given
};

// A letter with at most two digits is a standard format; anything else is custom.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
    if (format.empty()) {
        // Empty text means "G" without a precision.
        return StandardFormat{};
    }
    const char letter = format[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // The length check keeps the precision at 99 or less. Longer text such as "F100" is therefore
    // a custom pattern, not an error.
    if (!isLetter || format.size() > 3) {
        return std::nullopt;
    }
    int precision = -1;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') {
            return std::nullopt;
        }
        // The first digit replaces the -1 marker and later ones shift it: "F25" goes from -1 to 2
        // to 25.
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
    }
    return StandardFormat{letter, precision};
}

// A precision of zero counts as none given, so "G0" matches "G". With a positive precision
// integers can take an exponent too: 1234 with "G3" rounds to the digits "123" at scale 4, and 4 >
// 3 gives "1.23E+03".
std::string GeneralFormat(const NumberValue& value, int precision, char exponentLetter,
                          const NumberFormat& numbers) {
    if (precision <= 0) {
        if (value.IsFloatingPoint()) {
            return RoundTripText(value, numbers);
        }
        const DecimalDigits d = PrecisionDigits(value);
        return SignText(d, numbers) + FixedText(d, 0, false, numbers);
    }
    DecimalDigits d = PrecisionDigits(value);
    RoundDigits(d, precision);
    return GeneralText(d, precision, exponentLetter, numbers);
}

// Handles "D" and "X", where the precision is a minimum width filled with zeros and never cuts
// digits off.
std::string IntegerOnlyFormat(const NumberValue& value, const StandardFormat& format,
                              const NumberFormat& numbers) {
    if (value.IsFloatingPoint()) {
        ThrowBadSpecifier();
    }
    const int minDigits = std::max(format.precision, 1);
    if (format.letter == 'D' || format.letter == 'd') {
        const DecimalDigits d = PrecisionDigits(value);
        std::string digits = FixedText(d, 0, false, numbers);
        if (static_cast<int>(digits.size()) < minDigits) {
            digits.insert(0, minDigits - digits.size(), '0');
        }
        // The sign goes on after the padding and does not count towards the width: -5 with "D3"
        // gives "-005".
        return SignText(d, numbers) + digits;
    }
    // Hexadecimal writes the two's complement bits of the value's own width.
    std::uint64_t bits =
        value.IsUnsigned() ? value.UnsignedValue() : static_cast<std::uint64_t>(value.SignedValue());
    // Widening a negative Int32 to 64 bits fills the upper half with ones. The mask drops them, so
    // -1 gives "FFFFFFFF" and not sixteen F's.
    if (value.GetType() == NumberValue::Type::Int32) {
        bits &= 0xFFFF'FFFFULL;
    }
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
    // std::to_chars writes no terminator, so `result.ptr` marks the end. 64 bits need at most 16
    // hex digits, which fit the buffer.
    std::string digits(buffer.data(), result.ptr);
    // std::to_chars produces lower-case letters, so only 'X' needs a conversion and 'x' keeps
    // them.
    if (format.letter == 'X') {
        std::transform(digits.begin(), digits.end(), digits.begin(),
                       [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    }
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, minDigits - digits.size(), '0');
    }
    return digits;
}

std::string StandardText(const NumberValue& value, const StandardFormat& format,
                         const NumberFormat& numbers) {
    // Relies on ParseStandard having let through ASCII letters only. `format.letter` keeps its
    // case because "G" and "X" pick their output case from it.
    const char upper = format.letter >= 'a' ? static_cast<char>(format.letter - 'a' + 'A') : format.letter;
    switch (upper) {
        case 'G':
            return GeneralFormat(value, format.precision, format.letter == 'g' ? 'e' : 'E', numbers);
        case 'R':
            return RoundTripText(value, numbers);
        case 'D':
        case 'X':
            return IntegerOnlyFormat(value, format, numbers);
        default:
            break;
    }
    DecimalDigits d = PrecisionDigits(value);
    switch (upper) {
        case 'F':
        case 'N': {
            const int decimals = format.precision >= 0 ? format.precision : numbers.numberDecimalDigits;
            // RoundDigits takes a count of digits to keep, so the integer digits are added to the
            // decimals: 1.005 with "F2" has scale 1, keeps three digits and gives "1.01".
            RoundDigits(d, d.scale + decimals);
            return SignText(d, numbers) + FixedText(d, decimals, upper == 'N', numbers);
        }
        case 'P': {
            const int decimals = format.precision >= 0 ? format.precision : numbers.percentDecimalDigits;
            // Multiplies by 100 by moving the point, before rounding, so that the decimals apply
            // to the percentage: 0.125 with "P0" becomes 12.5 and then 13. Zero is left alone,
            // since a larger scale could pad it to "00".
            if (!d.IsZero()) {
                d.scale += 2;
            }
            RoundDigits(d, d.scale + decimals);
            // Chosen after rounding, so a small negative value that rounds to zero takes the
            // positive layout.
            const std::string& layout =
                d.isNegative && !d.IsZero() ? numbers.percentNegativeLayout : numbers.percentPositiveLayout;
            return LaidOut(layout, FixedText(d, decimals, true, numbers), numbers);
        }
        case 'C': {
            const int decimals = format.precision >= 0 ? format.precision : numbers.currencyDecimalDigits;
            RoundDigits(d, d.scale + decimals);
            const std::string& layout =
                d.isNegative && !d.IsZero() ? numbers.currencyNegativeLayout : numbers.currencyPositiveLayout;
            return LaidOut(layout, FixedText(d, decimals, true, numbers), numbers);
        }
        default:
            // Reached by a letter with no standard meaning, such as "Q" or "Q2", which
            // ParseStandard accepts on shape alone.
            ThrowBadSpecifier();
    }
}

}  // namespace

std::string FormatNumber(NumberValue value, std::string_view format, const NumberFormat& numbers) {
    if (value.IsFloatingPoint()) {
        const double v = value.FloatingValue();
        // These values have no digits to lay out, so they return before the format is parsed; even
        // a specifier that would otherwise throw gives the symbol here.
        if (std::isnan(v)) {
            return numbers.nanSymbol;
        }
        if (std::isinf(v)) {
            return v > 0 ? numbers.positiveInfinitySymbol : numbers.negativeInfinitySymbol;
        }
    }
    if (const auto standard = ParseStandard(format)) {
        return StandardText(value, *standard, numbers);
    }
    return FormatNumberPattern(PrecisionDigits(value), format, numbers);
}

std::string FormatNumber(NumberValue value, std::string_view format) {
    return FormatNumber(value, format, CurrentCulture()->numbers);
}

// The separate float overload keeps the value from widening to double, whose shortest digits for
// 0.1f would be "0.10000000149011612" instead of "0.1".
std::string ToString(float value) {
    return FormatNumber(value, "R", CurrentCulture()->numbers);
}

std::string ToString(float value, const NumberFormat& numbers) {
    return FormatNumber(value, "R", numbers);
}

std::string ToString(double value) {
    return FormatNumber(value, "R", CurrentCulture()->numbers);
}

std::string ToString(double value, const NumberFormat& numbers) {
    return FormatNumber(value, "R", numbers);
}

}  // namespace engine
