/*
 * Turns numbers into decimal digits that can be rounded and laid out as text. The value is
 * 0.DIGITS times 10 to the power `scale`, so 125 is "125" with scale 3. Integers convert directly
 * and floating-point values by way of scientific text from std::to_chars; both paths end in
 * TrimTrailingZeros, which gives zero a single form: no digits, scale 0, no sign.
 */
#include "engine/base/decimal_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Significant digits a float or double is taken to before a format rounds it.
constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;
// Enough exact digits that rounding them again at 15 is rounding the value.
constexpr int kExactDigits = 40;

// Removing zeros at the end leaves `scale` alone, as it counts from the front: 1200 becomes "12"
// with scale 4.
void TrimTrailingZeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.scale = 0;
        d.isNegative = false;
    }
}

// Reads the "d.ddde+XX" text of std::to_chars in scientific form.
DecimalDigits FromScientific(const char* begin, const char* end, bool isNegative) {
    DecimalDigits d;
    d.isNegative = isNegative;
    const char* e = std::find(begin, end, 'e');
    for (const char* p = begin; p < e; ++p) {
        if (*p != '.') {
            d.digits += *p;
        }
    }
    int exponent = 0;
    const char* exponentStart = e + 1;
    // std::from_chars accepts a '-' but not a '+', so the plus is skipped first.
    if (exponentStart < end && *exponentStart == '+') {
        ++exponentStart;
    }
    std::from_chars(exponentStart, end, exponent);
    // Scientific text has one digit before the point and this form has none, hence the 1:
    // "1.25e+02" gives "125" with scale 3.
    d.scale = exponent + 1;
    const std::size_t firstNonZero = d.digits.find_first_not_of('0');
    // For zero all digits are erased, so the trim that follows also clears the sign of -0.0.
    d.digits.erase(0, firstNonZero == std::string::npos ? d.digits.size() : firstNonZero);
    TrimTrailingZeros(d);
    return d;
}

DecimalDigits FromUnsigned(std::uint64_t magnitude, bool isNegative) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    DecimalDigits d;
    if (magnitude != 0) {
        d.digits.assign(buffer.data(), result.ptr);
        d.scale = static_cast<int>(d.digits.size());
        d.isNegative = isNegative;
    }
    TrimTrailingZeros(d);
    return d;
}

DecimalDigits IntegerDigits(const NumberValue& value) {
    if (value.IsUnsigned()) {
        return FromUnsigned(value.UnsignedValue(), false);
    }
    const std::int64_t v = value.SignedValue();
    // Negating in unsigned arithmetic also covers INT64_MIN.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return FromUnsigned(magnitude, v < 0);
}

}  // namespace

DecimalDigits PrecisionDigits(const NumberValue& value) {
    if (!value.IsFloatingPoint()) {
        return IntegerDigits(value);
    }
    const double v = value.FloatingValue();
    // One digit, a point, 40 more digits and an exponent such as "e+308" come to at most 47
    // characters.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v),
                                      std::chars_format::scientific, kExactDigits);
    DecimalDigits d = FromScientific(buffer.data(), result.ptr, std::signbit(v));
    RoundDigits(d, SignificantDigitsOf(value));
    return d;
}

// Gives the fewest digits that read back as the same value: 0.1f yields "1" with scale 0.
DecimalDigits ShortestDigits(const NumberValue& value) {
    if (!value.IsFloatingPoint()) {
        return IntegerDigits(value);
    }
    const double v = value.FloatingValue();
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    // A float needs its own shortest digits: those of the widened double are longer.
    const auto result =
        value.GetType() == NumberValue::Type::Float
            ? std::to_chars(first, last, std::fabs(static_cast<float>(v)), std::chars_format::scientific)
            : std::to_chars(first, last, std::fabs(v), std::chars_format::scientific);
    return FromScientific(first, result.ptr, std::signbit(v));
}

int SignificantDigitsOf(const NumberValue& value) noexcept {
    return value.GetType() == NumberValue::Type::Float ? kFloatPrecision : kDoublePrecision;
}

void RoundDigits(DecimalDigits& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) {
        return;
    }
    // The cut lies before a zero in front of the digits, so nothing rounds up: 0.07 is "7" with
    // scale -1, and cut to a whole number it has count -1 and becomes zero.
    if (count < 0) {
        d.digits.clear();
        TrimTrailingZeros(d);
        return;
    }
    // The first dropped digit alone decides, so halves move away from zero. With count 0, 0.7
    // becomes "1" with scale 1, which is 1.
    const bool isRoundingUp = d.digits[count] >= '5';
    d.digits.resize(count);
    if (isRoundingUp) {
        // Nines that carry would become trailing zeros, so they are cut instead: "1996" at three
        // digits becomes "2" with scale still 4, which is 2000.
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') {
            --i;
        }
        if (i < 0) {
            d.digits.assign(1, '1');  // 0.999 -> 1.00: one digit more in front
            ++d.scale;
        } else {
            ++d.digits[i];
            d.digits.resize(i + 1);
        }
    }
    TrimTrailingZeros(d);
}

// A negative value that has rounded to zero gets no sign.
std::string SignText(const DecimalDigits& d, const NumberFormat& numbers) {
    return d.isNegative && !d.IsZero() ? numbers.negativeSign : std::string();
}

}  // namespace engine
