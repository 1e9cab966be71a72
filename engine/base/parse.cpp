/*
 * Turns text into integers, floats and flags, leaving only the final decimal-to-binary step of
 * floats to std::from_chars. Both integer widths share ParseInteger and differ in the range they
 * pass; both float widths share ParseReal, which tries the special words, then PlainReal, and only
 * then the allocating FloatScanner. These workers report a ParseStatus, which the public functions
 * turn into nullopt or a FormatError. The throwing float and bool forms wrap their Try forms,
 * while the throwing integer forms call ParseInteger themselves because they must tell overflow
 * from bad text. Nothing is kept between calls.
 */
#include "engine/base/parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "engine/base/format_error.h"

namespace engine {
namespace {

// Overflow comes from ParseInteger alone: ParseReal turns a value out of range into infinity or
// zero and reports Ok.
enum class ParseStatus { Ok, Malformed, Overflow };

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only the view shrinks, so the result points into the caller's text and must not outlive it. Text
// made of blanks alone comes back empty, which the parsers then reject.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds only the first argument, so lowerWord must already be in lower case: a capital in it could
// never match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

// Optional sign then digits, into [min, max].
ParseStatus ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                         std::int64_t& out) noexcept {
    // Blanks are removed before the sign is read, so " -5 " is accepted while "- 5" fails on its
    // inner blank.
    text = Trimmed(text);
    bool isNegative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        isNegative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text and a lone sign alike; without it both would pass the loop below and read
    // as 0.
    if (text.empty()) {
        return ParseStatus::Malformed;
    }
    // The magnitude limit is one more on the negative side.
    const std::uint64_t limit =
        isNegative ? 0 - static_cast<std::uint64_t>(min) : static_cast<std::uint64_t>(max);
    std::uint64_t magnitude = 0;
    bool isOverflow = false;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return ParseStatus::Malformed;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests magnitude * 10 + digit > limit without computing it, since the product itself
        // could wrap. For an int the positive limit is 2147483647: after 214748364, a digit 7
        // gives (2147483640) / 10 = 214748364 and passes, while a digit 8 gives 214748363 and
        // overflows. A negative text has the limit 2147483648, so there the 8 passes.
        if (magnitude > (limit - digit) / 10) {
            isOverflow = true;  // keep scanning: a later bad character wins
        }
        if (!isOverflow) {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (isOverflow) {
        return ParseStatus::Overflow;
    }
    // Negating while still unsigned lets the lowest value through: a magnitude of 2^63 has no
    // positive int64 form, but 0 - 2^63 wraps to the bits of the minimum. This is the only write
    // to out, so a failure leaves the caller's value as it was.
    out = isNegative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return ParseStatus::Ok;
}

// A float text checked against the grammar and rewritten for std::from_chars:
// group separators dropped, no sign.
struct NormalizedFloat {
    std::string text;
    bool isNegative = false;
    // Roughly log10 of the magnitude (the power of ten above the first
    // significant digit), to tell an overflow from an underflow.
    long magnitude = 0;
};

// Walks the text once from left to right. Each part method starts where the one before stopped and
// leaves `at` on the first character it did not take, so their order is the grammar. An object
// serves for one Scan, which moves its result out.
class FloatScanner {
public:
    explicit FloatScanner(std::string_view text) : text(text) {}

    [[nodiscard]] std::optional<NormalizedFloat> Scan() {
        Sign();
        IntegerPart();
        FractionPart();
        // The exponent is read only when the mantissa had a digit, so ".", "e5" and "+" fail here.
        // Whatever is left after the exponent, such as the "x" of "1.5x", fails the last test.
        if (digitCount == 0 || !ExponentPart() || at != text.size()) {
            return std::nullopt;
        }
        // "1234.5e2" has leadPower 4 and gives 6; "0.001" has leadPower -2 and gives -2. A zero
        // mantissa takes the lowest long, so no exponent can make it look like an overflow.
        result.magnitude = hasNonZero ? leadPower + exponent : std::numeric_limits<long>::min();
        return std::move(result);
    }

private:
    [[nodiscard]] bool AtDigit() const noexcept { return at < text.size() && IsDigit(text[at]); }
    [[nodiscard]] bool At(char c) const noexcept { return at < text.size() && text[at] == c; }

    void Sign() {
        if (At('+') || At('-')) {
            result.isNegative = At('-');
            ++at;
        }
    }

    // A ',' after the first digit is a group separator and is skipped.
    void IntegerPart() {
        // Requiring an earlier digit makes ",5" stop here and be rejected. Group lengths are not
        // checked: "1,2,3" reads as 123.
        for (; AtDigit() || (At(',') && digitCount > 0); ++at) {
            if (At(',')) {
                continue;
            }
            hasNonZero = hasNonZero || text[at] != '0';
            // Counts the integer digits from the first nonzero one on, so leading zeros add
            // nothing: "0012" gives 2.
            if (hasNonZero) {
                ++leadPower;
            }
            Keep();
        }
    }

    void FractionPart() {
        if (!At('.')) {
            return;
        }
        result.text += '.';
        for (++at; AtDigit(); ++at) {
            // Each zero between the point and the first nonzero digit lowers the power by one.
            // Once an integer digit was nonzero, fraction digits no longer change it.
            if (!hasNonZero && text[at] == '0') {
                --leadPower;
            }
            hasNonZero = hasNonZero || text[at] != '0';
            Keep();
        }
    }

    // False for an 'e' without digits.
    [[nodiscard]] bool ExponentPart() {
        if (!At('e') && !At('E')) {
            return true;
        }
        ++at;
        const bool isNegative = At('-');
        if (At('+') || At('-')) {
            ++at;
        }
        // Rejects "1e" and "1e+", where the sign has already been stepped over.
        if (!AtDigit()) {
            return false;
        }
        result.text += isNegative ? "e-" : "e";
        for (; AtDigit(); ++at) {
            result.text += text[at];
            // The text keeps every exponent digit for std::from_chars; only this counter stops
            // growing, at 9,999,999 at most, so that a long run of digits cannot overflow it.
            if (exponent < 1'000'000) {  // far beyond any float; only the sign of the total matters
                exponent = exponent * 10 + (text[at] - '0');
            }
        }
        exponent = isNegative ? -exponent : exponent;
        return true;
    }

    void Keep() {
        result.text += text[at];
        ++digitCount;
    }

    // A view of the caller's characters, which must stay alive until Scan returns.
    std::string_view text;
    std::size_t at = 0;
    NormalizedFloat result;
    // Mantissa digits only, zeros included; exponent digits are appended without Keep and do not
    // count.
    int digitCount = 0;
    bool hasNonZero = false;
    long leadPower = 0;
    long exponent = 0;
};

// Digits with at most one inner point, after an optional sign: the form
// nearly every table cell has. Such a text is already what the scanner would
// hand std::from_chars, so it is read in place, without the scanner's copy;
// it is short enough that no float overflows or underflows. Any other text
// is none here.
template <class Real>
std::optional<Real> PlainReal(std::string_view text) noexcept {
    // Thirty digits stay below 1e30 and the smallest nonzero text of this length is 1e-28, both
    // well inside the range of a float.
    constexpr std::size_t kLongestPlain = 30;
    const bool isNegative = !text.empty() && text.front() == '-';
    if (!text.empty() && (isNegative || text.front() == '+')) text.remove_prefix(1);
    // A digit is required at both ends, so ".5" and "5." are left to the scanner, as is anything
    // with a comma or an exponent.
    if (text.empty() || text.size() > kLongestPlain || !IsDigit(text.front()) || !IsDigit(text.back()))
        return std::nullopt;
    bool hasPoint = false;
    for (const char c : text) {
        if (IsDigit(c)) continue;
        if (c != '.' || hasPoint) return std::nullopt;
        hasPoint = true;
    }
    Real value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // The sign was cut off before reading and returns here, so "-0" yields negative zero, the same
    // as on the scanner's path.
    return isNegative ? -value : value;
}

template <class Real>
ParseStatus ParseReal(std::string_view text, Real& out) noexcept {
    text = Trimmed(text);
    std::string_view word = text;
    bool isNegativeWord = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        isNegativeWord = word.front() == '-';
        word.remove_prefix(1);
    }
    // The whole word must match, so "inf" is malformed. A sign is accepted before "nan" too but
    // has no effect on the result.
    if (EqualsIgnoringCase(word, "infinity")) {
        out = isNegativeWord ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
        return ParseStatus::Ok;
    }
    if (EqualsIgnoringCase(word, "nan")) {
        out = std::numeric_limits<Real>::quiet_NaN();
        return ParseStatus::Ok;
    }
    if (const std::optional<Real> plain = PlainReal<Real>(text)) {
        out = *plain;
        return ParseStatus::Ok;
    }
    // The scanner builds a string and may fail to allocate. The function is noexcept, so the
    // exception must end here, and the caller sees it as malformed text.
    try {
        const auto normalized = FloatScanner(text).Scan();
        if (!normalized) {
            return ParseStatus::Malformed;
        }
        const char* const first = normalized->text.data();
        const char* const last = first + normalized->text.size();
        Real value = 0;
        const auto result = std::from_chars(first, last, value);
        // std::from_chars reports both directions with the same code and leaves value untouched,
        // so the estimated magnitude decides: "1e400" gives 401 and becomes infinity, "1e-400"
        // gives -399 and becomes zero.
        if (result.ec == std::errc::result_out_of_range) {
            value = normalized->magnitude > 0 ? std::numeric_limits<Real>::infinity() : Real(0);
        } else if (result.ec != std::errc() || result.ptr != last) {
            return ParseStatus::Malformed;
        }
        out = normalized->isNegative ? -value : value;
        return ParseStatus::Ok;
    } catch (const std::bad_alloc&) {
        return ParseStatus::Malformed;
    }
}

// Call it only with a failed status: it throws whatever it is given, and anything but Overflow
// gets the general format message.
[[noreturn]] void ThrowFor(ParseStatus status, const char* overflowMessage) {
    throw FormatError(status == ParseStatus::Overflow ? overflowMessage : kBadFormatMessage);
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) noexcept {
    // The usual cell: nine digits at most, nothing around them, which no int
    // overflows. A table's load reads thousands; anything else takes the full rules.
    if (!text.empty() && text.size() <= 9) {
        int digits = 0;
        std::size_t at = 0;
        // Leading zeros are harmless ("007" is 7). A sign, a blank or any other character stops
        // the loop early, and the text is then read again from its start by ParseInteger.
        for (; at < text.size() && IsDigit(text[at]); ++at) digits = digits * 10 + (text[at] - '0');
        if (at == text.size()) return digits;
    }
    std::int64_t value = 0;
    if (ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value) !=
        ParseStatus::Ok) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::int64_t> TryParseInt64(std::string_view text) noexcept {
    std::int64_t value = 0;
    if (ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                     value) != ParseStatus::Ok) {
        return std::nullopt;
    }
    return value;
}

// Real is float all the way down, so the decimal text is rounded once, straight to float, and not
// first to double.
std::optional<float> TryParseFloat(std::string_view text) noexcept {
    float value = 0;
    if (ParseReal(text, value) != ParseStatus::Ok) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> TryParseDouble(std::string_view text) noexcept {
    double value = 0;
    if (ParseReal(text, value) != ParseStatus::Ok) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> TryParseBool(std::string_view text) noexcept {
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoringCase(word, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(word, "false")) {
        return false;
    }
    return std::nullopt;
}

// A bad character outranks size: "99999999999" gets the overflow message below, "99999999999x" the
// format one.
int ParseInt(std::string_view text) {
    std::int64_t value = 0;
    const ParseStatus status =
        ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
    if (status != ParseStatus::Ok) {
        ThrowFor(status, "Value was either too large or too small for an Int32.");
    }
    return static_cast<int>(value);
}

std::int64_t ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const ParseStatus status = ParseInteger(text, std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max(), value);
    if (status != ParseStatus::Ok) {
        ThrowFor(status, "Value was either too large or too small for an Int64.");
    }
    return value;
}

// One message is enough here, because text too large or too small for the type is not an error for
// ParseReal.
float ParseFloat(std::string_view text) {
    if (const auto value = TryParseFloat(text)) {
        return *value;
    }
    throw FormatError(kBadFormatMessage);
}

double ParseDouble(std::string_view text) {
    if (const auto value = TryParseDouble(text)) {
        return *value;
    }
    throw FormatError(kBadFormatMessage);
}

// The message quotes the text as it was passed in, surrounding blanks included.
bool ParseBool(std::string_view text) {
    if (const auto value = TryParseBool(text)) {
        return *value;
    }
    throw FormatError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

}  // namespace engine
