#include "engine/base/number_pattern.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/base/format_error.h"

namespace engine {
namespace {

// What the first pass over a pattern learns. Positions count digit places
// ('0' or '#') from the left.
struct PatternLayout {
    int digitCount = 0;       // digit places in the whole pattern
    int decimalPos = -1;      // digit places before the point
    int firstZero = INT_MAX;  // digit places before the first '0'
    int lastZero = 0;         // digit places up to and including the last '0'
    bool isGrouped = false;
    int scaleAdjust = 0;  // powers of ten from '%' and from ',' right before the point
};

std::size_t ClosingQuote(std::string_view pattern, std::size_t open) {
    const std::size_t close = pattern.find(pattern[open], open + 1);
    if (close == std::string_view::npos) {
        throw FormatError(kBadFormatMessage);
    }
    return close;
}

void RejectExponent(std::string_view pattern, std::size_t at) {
    std::size_t next = at + 1;
    if (next < pattern.size() && (pattern[next] == '+' || pattern[next] == '-')) {
        ++next;
    }
    if (next < pattern.size() && pattern[next] == '0') {
        throw FormatError("Exponents in number formats are not supported.");
    }
}

class PatternScanner {
public:
    [[nodiscard]] PatternLayout Scan(std::string_view pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            switch (pattern[i]) {
                case '#':
                    ++layout.digitCount;
                    break;
                case '0':
                    ZeroPlace();
                    break;
                case '.':
                    if (layout.decimalPos < 0) {
                        layout.decimalPos = layout.digitCount;
                    }
                    break;
                case ',':
                    Comma();
                    break;
                case '%':
                    layout.scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    i = ClosingQuote(pattern, i);
                    break;
                case '\\':
                    ++i;
                    break;
                case ';':
                    throw FormatError("Number format sections (';') are not supported.");
                case 'E':
                case 'e':
                    RejectExponent(pattern, i);
                    break;
                default:
                    break;
            }
        }
        Finish();
        return layout;
    }

private:
    void ZeroPlace() {
        if (layout.firstZero == INT_MAX) {
            layout.firstZero = layout.digitCount;
        }
        ++layout.digitCount;
        layout.lastZero = layout.digitCount;
    }

    // A run of commas only counts once the integer part has a digit place.
    void Comma() {
        if (layout.digitCount == 0 || layout.decimalPos >= 0) {
            return;
        }
        if (commaPos == layout.digitCount) {
            ++commaCount;
            return;
        }
        if (commaPos >= 0) {
            layout.isGrouped = true;
        }
        commaPos = layout.digitCount;
        commaCount = 1;
    }

    // Commas right before the point (or the end) divide by a thousand each;
    // anywhere else they ask for groups.
    void Finish() {
        if (layout.decimalPos < 0) {
            layout.decimalPos = layout.digitCount;
        }
        if (commaPos < 0) {
            return;
        }
        if (commaPos == layout.decimalPos) {
            layout.scaleAdjust -= commaCount * 3;
        } else {
            layout.isGrouped = true;
        }
    }

    PatternLayout layout;
    int commaPos = -1;  // digit places before the last run of commas
    int commaCount = 0;
};

// Integer digit positions (1 = units) after which a group separator goes.
std::vector<int> SeparatorPositions(int integerDigits, const NumberFormat& numbers) {
    std::vector<int> positions;
    if (numbers.groupSizes.empty()) {
        return positions;
    }
    std::size_t sizeIndex = 0;
    int size = numbers.groupSizes[0];
    int total = size;
    while (integerDigits > total && size > 0) {
        positions.push_back(total);
        if (sizeIndex + 1 < numbers.groupSizes.size()) {
            size = numbers.groupSizes[++sizeIndex];
        }
        total += size;
    }
    return positions;
}

// The second pass. `digPos` counts down the integer position of the place
// being written (1 = units, 0 = the point, negative = fraction); `adjust` is
// how many more integer digits the number has than the pattern has places
// (surplus written at the first place) or, negative, how many places lack one.
class PatternWriter {
public:
    PatternWriter(const DecimalDigits& d, const PatternLayout& layout, const NumberFormat& numbers)
        : d(d), layout(layout), numbers(numbers) {
        firstDigit = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
        lastDigit = layout.lastZero > layout.decimalPos ? layout.decimalPos - layout.lastZero : 0;
        digPos = std::max(d.scale, layout.decimalPos);
        adjust = d.scale - layout.decimalPos;
        if (layout.isGrouped) {
            separators = SeparatorPositions(std::max(firstDigit, digPos + std::min(adjust, 0)), numbers);
        }
    }

    [[nodiscard]] std::string Write(std::string_view pattern) {
        out = SignText(d, numbers);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
                WriteSurplus();
            }
            switch (c) {
                case '#':
                case '0':
                    DigitPlace();
                    break;
                case '.':
                    Point();
                    break;
                case ',':
                    break;
                case '%':
                    out += numbers.percentSymbol;
                    break;
                case '\'':
                case '"': {
                    const std::size_t close = ClosingQuote(pattern, i);
                    out.append(pattern.substr(i + 1, close - i - 1));
                    i = close;
                    break;
                }
                case '\\':
                    if (i + 1 < pattern.size()) {
                        out += pattern[++i];
                    }
                    break;
                default:
                    out += c;
                    break;
            }
        }
        return out;
    }

private:
    [[nodiscard]] bool HasDigitsLeft() const noexcept { return next < d.digits.size(); }
    [[nodiscard]] char NextDigit() noexcept { return HasDigitsLeft() ? d.digits[next++] : '\0'; }

    void Put(char digit) {
        out += digit;
        if (digPos > 1 && std::find(separators.begin(), separators.end(), digPos - 1) != separators.end()) {
            out += numbers.groupSeparator;
        }
    }

    void WriteSurplus() {
        for (; adjust > 0; --adjust, --digPos) {
            const char digit = NextDigit();
            Put(digit != '\0' ? digit : '0');
        }
    }

    // A '0' writes a zero where the number has no digit; a '#' writes nothing.
    void DigitPlace() {
        char digit = '\0';
        if (adjust < 0) {
            ++adjust;
            digit = digPos <= firstDigit ? '0' : '\0';
        } else {
            digit = NextDigit();
            if (digit == '\0' && digPos > lastDigit) {
                digit = '0';
            }
        }
        if (digit != '\0') {
            Put(digit);
        }
        --digPos;
    }

    // Only the first point counts, and only when a fraction digit will follow.
    void Point() {
        if (digPos != 0 || isPointWritten) {
            return;
        }
        if (lastDigit < 0 || (layout.decimalPos < layout.digitCount && HasDigitsLeft())) {
            out += numbers.decimalSeparator;
            isPointWritten = true;
        }
    }

    const DecimalDigits& d;
    const PatternLayout& layout;
    const NumberFormat& numbers;
    int firstDigit = 0;
    int lastDigit = 0;
    int digPos = 0;
    int adjust = 0;
    std::vector<int> separators;
    std::size_t next = 0;  // next digit of d to write
    bool isPointWritten = false;
    std::string out;
};

}  // namespace

std::string FormatNumberPattern(DecimalDigits digits, std::string_view pattern, const NumberFormat& numbers) {
    const PatternLayout layout = PatternScanner().Scan(pattern);
    if (!digits.IsZero()) {
        digits.scale += layout.scaleAdjust;
    }
    RoundDigits(digits, digits.scale + layout.digitCount - layout.decimalPos);
    return PatternWriter(digits, layout, numbers).Write(pattern);
}

}  // namespace engine
