/*
 * Writes date-times as text and reads them back, both driven by one walk over a pattern string.
 * Formatting and exact parsing first expand the pattern, while the general parse takes its
 * patterns straight from the culture. WalkPattern then hands out elements: the writer's visitor
 * appends text for them, and the reader's visitor consumes matching text through a TextCursor and
 * fills ParsedFields, which Assemble checks and turns into a DateTime. Pattern faults surface as
 * FormatError; text that does not fit gives nullopt. Nothing is kept between calls, so names,
 * separators and patterns come in as arguments.
 */
#include "engine/base/date_time_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/format_error.h"

namespace engine {
namespace {

constexpr int kMaxFractionDigits = 7;  // ticks are 10^-7 s

// Being noreturn lets functions such as ClosingQuote and StandardPattern end in this call without
// returning a value.
[[noreturn]] void ThrowBadPattern() {
    throw FormatError(kBadFormatMessage);
}

// A letter not listed throws, so a custom pattern of one specifier needs a leading '%': "M" alone
// is refused here, while "%M" has two characters and does not come this way.
std::string StandardPattern(char letter, const DateTimeFormat& dates) {
    switch (letter) {
        case 'd':
            return dates.shortDatePattern;
        case 'D':
            return dates.longDatePattern;
        case 't':
            return dates.shortTimePattern;
        case 'T':
            return dates.longTimePattern;
        case 'g':
            return dates.shortDatePattern + " " + dates.shortTimePattern;
        case 'G':
            return dates.GeneralPattern();
        default:
            ThrowBadPattern();
    }
}

// Resolves "" and the one-letter standard patterns to the custom pattern they stand for.
std::string ExpandPattern(std::string_view format, const DateTimeFormat& dates) {
    if (format.empty()) {
        return dates.GeneralPattern();
    }
    if (format.size() == 1) {
        return StandardPattern(format[0], dates);
    }
    return std::string(format);
}

bool IsRepeatedSpecifier(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 'f' ||
           c == 'F' || c == 't';
}

// `at` must be a valid index; the result is then at least 1, which keeps WalkPattern moving
// forward. For "yyyy-MM" at 0 it is 4.
int RunLength(std::string_view pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) {
        ++end;
    }
    return static_cast<int>(end - at);
}

// The closing quote of a quoted literal starting at `open`; '\' escapes inside.
std::size_t ClosingQuote(std::string_view pattern, std::size_t open) {
    for (std::size_t i = open + 1; i < pattern.size(); ++i) {
        // The escaped character is stepped over, so an escaped quote does not close the literal. A
        // backslash at the very end moves i past the pattern, and the loop falls through to the
        // throw.
        if (pattern[i] == '\\') {
            ++i;
        } else if (pattern[i] == pattern[open]) {
            return i;
        }
    }
    ThrowBadPattern();
}

// Relies on `close` coming from ClosingQuote: that scan skips the same escapes, so the character
// after a backslash lies before `close`.
std::string QuotedText(std::string_view pattern, std::size_t open, std::size_t close) {
    std::string text;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (pattern[i] == '\\') {
            ++i;
        }
        text += pattern[i];
    }
    return text;
}

// The width is a minimum and longer numbers are kept whole: 7 with 2 gives "07", 2024 with 3 gives
// "2024".
void AppendPadded(std::string& out, std::int64_t value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(minDigits - digits.size(), '0');
    }
    out += digits;
}

// One element of a custom pattern, as the writer and the reader both see it.
struct PatternElement {
    enum class Kind {
        Field,          // a run of one specifier letter
        TimeSeparator,  // ':'
        DateSeparator,  // '/'
        Literal,        // quoted or escaped text, matched as written
        Character,      // any other character; a blank reads leniently where asked
    };
    Kind kind = Kind::Character;
    char letter = 0;   // Field: the specifier; Character: the character itself
    int count = 0;     // Field: the run's length
    std::string text;  // Literal
};

// The one walk of the pattern grammar: hands each element to `visit`, which
// answers whether to go on, and answers whether the walk reached the end. A
// pattern the grammar refuses throws FormatError when the walk reaches the fault.
template <class Visit>
bool WalkPattern(std::string_view pattern, Visit&& visit) {
    using Kind = PatternElement::Kind;
    // One element is reused for the whole walk. Just `text` is cleared per round, so `letter` and
    // `count` may still hold an earlier element's values; a visitor should read them only for the
    // kinds that set them.
    PatternElement element;
    // There is no increment here: i moves at the end of the round by what the element used, or in
    // the '%' case.
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t next = i + 1;
        element.text.clear();
        if (IsRepeatedSpecifier(c)) {
            element.kind = Kind::Field;
            element.letter = c;
            element.count = RunLength(pattern, i);
            next = i + static_cast<std::size_t>(element.count);
        } else {
            switch (c) {
                case ':':
                    element.kind = Kind::TimeSeparator;
                    break;
                case '/':
                    element.kind = Kind::DateSeparator;
                    break;
                case '\'':
                case '"': {
                    const std::size_t close = ClosingQuote(pattern, i);
                    element.kind = Kind::Literal;
                    element.text = QuotedText(pattern, i, close);
                    next = close + 1;
                    break;
                }
                case '\\':
                    // Without this check substr would hand back an empty literal for a trailing
                    // backslash.
                    if (i + 1 >= pattern.size()) {
                        ThrowBadPattern();
                    }
                    element.kind = Kind::Literal;
                    element.text = pattern.substr(i + 1, 1);
                    next = i + 2;
                    break;
                case '%':
                    // Only meaningful before a lone specifier, which the walk then takes.
                    if (i + 1 >= pattern.size() || pattern[i + 1] == '%') {
                        ThrowBadPattern();
                    }
                    // Drops the '%' without a visit. The `continue` belongs to the for loop, so
                    // the next round reads the following character by the usual rules, and "%d"
                    // visits one field of count 1.
                    i = next;
                    continue;
                // Refused rather than copied as plain characters, so an unsupported specifier does
                // not end up as text. The standard pattern "g" does not get here, since
                // ExpandPattern has already replaced it.
                case 'z':
                case 'K':
                case 'g':
                    ThrowBadPattern();
                default:
                    element.kind = Kind::Character;
                    element.letter = c;
                    break;
            }
        }
        // A false answer ends the walk at once and leaves the rest of the pattern unchecked.
        if (!visit(std::as_const(element))) {
            return false;
        }
        i = next;
    }
    return true;
}

// --- writing ---

void AppendFraction(std::string& out, std::int64_t ticks, int digits, bool trimZeros) {
    if (digits > kMaxFractionDigits) {
        ThrowBadPattern();
    }
    // Cuts rather than rounds, so the fraction cannot carry into seconds already written. With
    // 1234567 ticks and three digits, four divisions leave 123.
    std::int64_t fraction = ticks % kTicksPerSecond;
    for (int i = digits; i < kMaxFractionDigits; ++i) {
        fraction /= 10;
    }
    std::string text;
    // Padding restores zeros in front: 5 ms is down to 5 after the divisions for three digits and
    // is written "005".
    AppendPadded(text, fraction, digits);
    if (trimZeros) {
        // Half a second under "FFF" goes from "500" to "5"; a whole second leaves nothing.
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        // "ss.FFF" on a whole second writes no dangling point.
        if (text.empty() && !out.empty() && out.back() == '.') {
            out.pop_back();
        }
    }
    out += text;
}

// For numbers the count is a minimum width, capped at two for hours, minutes and seconds. Day and
// month runs of three give the short name, longer runs the full one.
void AppendToken(std::string& out, const DateTime& value, char letter, int count,
                 const DateTimeFormat& dates) {
    const int twoAtMost = std::min(count, 2);
    switch (letter) {
        case 'd':
            if (count <= 2) {
                AppendPadded(out, value.Day(), count);
            } else {
                // The weekday is used directly as an index, so the day-name lists must follow the
                // numbering of DayOfWeek.
                const auto weekday = static_cast<std::size_t>(value.DayOfWeek());
                out += count == 3 ? dates.abbreviatedDayNames[weekday] : dates.dayNames[weekday];
            }
            break;
        case 'M':
            if (count <= 2) {
                AppendPadded(out, value.Month(), count);
            } else {
                // Months count from 1, the name lists from 0.
                const auto month = static_cast<std::size_t>(value.Month() - 1);
                out += count == 3 ? dates.abbreviatedMonthNames[month] : dates.monthNames[month];
            }
            break;
        case 'y':
            // The year 2005 gives "5" for "y", "05" for "yy", "2005" for "yyyy" and "02005" for
            // "yyyyy".
            AppendPadded(out, count <= 2 ? value.Year() % 100 : value.Year(), count);
            break;
        case 'h':
            // Hours 0 and 12 both show as 12; 13 shows as 1.
            AppendPadded(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, twoAtMost);
            break;
        case 'H':
            AppendPadded(out, value.Hour(), twoAtMost);
            break;
        case 'm':
            AppendPadded(out, value.Minute(), twoAtMost);
            break;
        case 's':
            AppendPadded(out, value.Second(), twoAtMost);
            break;
        case 'f':
            AppendFraction(out, value.Ticks(), count, false);
            break;
        case 'F':
            AppendFraction(out, value.Ticks(), count, true);
            break;
        case 't': {
            const std::string& designator = value.Hour() < 12 ? dates.amDesignator : dates.pmDesignator;
            // A single 't' keeps the first char of the designator; an empty designator adds
            // nothing.
            out += count == 1 ? designator.substr(0, 1) : designator;
            break;
        }
        // Not reached through WalkPattern, as each letter that IsRepeatedSpecifier accepts has a
        // case above.
        default:
            break;
    }
}

}  // namespace

std::string FormatDateTime(const DateTime& value, std::string_view format, const DateTimeFormat& dates) {
    using Kind = PatternElement::Kind;
    const std::string pattern = ExpandPattern(format, dates);
    std::string out;
    // The visitor answers true throughout, so the walk either reaches the end or throws, and its
    // result can be dropped.
    WalkPattern(pattern, [&](const PatternElement& element) {
        switch (element.kind) {
            case Kind::Field:
                AppendToken(out, value, element.letter, element.count, dates);
                break;
            case Kind::TimeSeparator:
                out += dates.timeSeparator;
                break;
            case Kind::DateSeparator:
                out += dates.dateSeparator;
                break;
            case Kind::Literal:
                out += element.text;
                break;
            case Kind::Character:
                out += element.letter;
                break;
        }
        return true;
    });
    return out;
}

namespace {

// --- reading ---

struct ParseOptions {
    bool isLenient = false;  // two-digit fields take one digit; a blank takes a run of blanks
};

// Reading stores values without checking calendar ranges. Assemble does that once all fields are
// in, because the length of a month depends on a year that may come later in the text.
struct ParsedFields {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
    int weekday = -1;  // when the text names one, it must match the date
    // While false, Assemble ignores `designator`, so "HH:mm tt" keeps the hour as HH read it.
    bool isTwelveHour = false;
    int designator = -1;  // 0 AM, 1 PM, -1 none
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes outside A to Z pass unchanged, so accented letters in a name match just when their bytes
// are the same.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Holds a position in text it does not own, so that text must outlive the cursor. `at` stays at or
// below text.size(), which the substr call and the subtraction in Name rely on. Copying the cursor
// saves the position.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text(text) {}

    [[nodiscard]] bool AtEnd() const noexcept { return at == text.size(); }

    // Between minDigits and maxDigits ASCII digits, as many as there are.
    [[nodiscard]] std::optional<int> Digits(int minDigits, int maxDigits) {
        int value = 0;
        int count = 0;
        // Stops at maxDigits even when more digits follow, so adjoining fields split by width:
        // "20240131" under "yyyyMMdd" reads as 2024, 01 and 31.
        while (count < maxDigits && at < text.size() && IsDigit(text[at])) {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++count;
        }
        // Digits taken before a shortfall are not given back. ReadFraction, which may go on after
        // a miss, asks for one digit at a time and so loses none.
        if (count < minDigits) {
            return std::nullopt;
        }
        return value;
    }

    [[nodiscard]] bool Literal(std::string_view expected) {
        // Near the end of the text substr comes out shorter than `expected` and the comparison
        // fails. An empty `expected` matches and moves nothing.
        if (text.substr(at, expected.size()) != expected) {
            return false;
        }
        at += expected.size();
        return true;
    }

    // At least one blank is required, so a pattern's blank cannot match nothing even in lenient
    // reading.
    [[nodiscard]] bool Blanks() {
        const std::size_t start = at;
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        return at > start;
    }

    // The longest of `names` found here, compared without case (ASCII); its index.
    template <class Names>
    [[nodiscard]] std::optional<int> Name(const Names& names) {
        int best = -1;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string_view name = names[i];
            // Asking for more than the best length so far matters when one name begins another:
            // the Czech month "červenec" must not be read as "červen" with "ec" left over. Between
            // matches of equal length the first in the list wins.
            if (name.empty() || name.size() <= bestLength || text.size() - at < name.size()) {
                continue;
            }
            bool isMatch = true;
            for (std::size_t k = 0; k < name.size() && isMatch; ++k) {
                isMatch = LowerAscii(text[at + k]) == LowerAscii(name[k]);
            }
            if (isMatch) {
                best = static_cast<int>(i);
                bestLength = name.size();
            }
        }
        if (best < 0) {
            return std::nullopt;
        }
        at += bestLength;
        return best;
    }

private:
    std::string_view text;
    std::size_t at = 0;
};

// Reads one numeric field: one letter takes one or two digits, two letters take
// exactly two (or one or two when lenient).
std::optional<int> NumericField(TextCursor& cursor, int count, ParseOptions options) {
    const int minDigits = count == 1 || options.isLenient ? 1 : 2;
    return cursor.Digits(minDigits, 2);
}

bool ReadYear(TextCursor& cursor, int count, ParseOptions options, ParsedFields& fields) {
    if (count <= 2) {
        const auto twoDigits = NumericField(cursor, count, options);
        if (!twoDigits) {
            return false;
        }
        // The split lies at 50: "49" becomes 2049 and "50" becomes 1950.
        fields.year = *twoDigits < 50 ? 2000 + *twoDigits : 1900 + *twoDigits;
        return true;
    }
    // Lenient reading does not relax this: "yyy" takes three or four digits, "yyyy" exactly four,
    // "yyyyy" exactly five.
    const auto year = cursor.Digits(count, std::max(count, 4));
    if (!year) {
        return false;
    }
    fields.year = *year;
    return true;
}

bool ReadFraction(TextCursor& cursor, int count, bool isOptional, ParsedFields& fields) {
    if (count > kMaxFractionDigits) {
        ThrowBadPattern();
    }
    const auto start = cursor;
    int digits = 0;
    std::int64_t value = 0;
    // Reads one digit per call because the number of digits found sets the scaling below.
    for (; digits < count; ++digits) {
        const auto digit = cursor.Digits(1, 1);
        if (!digit) {
            break;
        }
        value = value * 10 + *digit;
    }
    if (digits < count && !isOptional) {
        cursor = start;
        return false;
    }
    // Scales to ticks: "25" under "FFF" is two digits, and five multiplications make it 2500000, a
    // quarter of a second. An optional fraction with no digits gives 0.
    for (int i = digits; i < kMaxFractionDigits; ++i) {
        value *= 10;
    }
    fields.fractionTicks = value;
    return true;
}

// Stores a field the text gave; false when it gave none.
bool Store(std::optional<int> value, int& field, int offset = 0) {
    if (value) {
        field = *value + offset;
    }
    return value.has_value();
}

// The reading counterpart of AppendToken: numbers are stored as read, names by their index in the
// culture's list.
bool ReadToken(TextCursor& cursor, char letter, int count, ParseOptions options, const DateTimeFormat& dates,
               ParsedFields& fields) {
    const int digitCount = std::min(count, 2);
    switch (letter) {
        case 'd':
            return count <= 2 ? Store(NumericField(cursor, count, options), fields.day)
                              : Store(cursor.Name(count == 3 ? dates.abbreviatedDayNames : dates.dayNames),
                                      fields.weekday);
        case 'M':
            // The offset of 1 turns the name index, which starts at 0, into a month number.
            return count <= 2
                       ? Store(NumericField(cursor, count, options), fields.month)
                       : Store(cursor.Name(count == 3 ? dates.abbreviatedMonthNames : dates.monthNames),
                               fields.month, 1);
        case 'y':
            return ReadYear(cursor, count, options, fields);
        case 'h':
        case 'H':
            // If a pattern has both hour letters, the later one decides.
            fields.isTwelveHour = letter == 'h';
            return Store(NumericField(cursor, digitCount, options), fields.hour);
        case 'm':
            return Store(NumericField(cursor, digitCount, options), fields.minute);
        case 's':
            return Store(NumericField(cursor, digitCount, options), fields.second);
        case 'f':
            return ReadFraction(cursor, count, false, fields);
        case 'F':
            return ReadFraction(cursor, count, true, fields);
        case 't': {
            // The order matters: index 0 is AM and 1 is PM, the numbering `designator` uses.
            const std::array<std::string, 2> designators =
                count == 1 ? std::array<std::string, 2>{dates.amDesignator.substr(0, 1),
                                                        dates.pmDesignator.substr(0, 1)}
                           : std::array<std::string, 2>{dates.amDesignator, dates.pmDesignator};
            return Store(cursor.Name(designators), fields.designator);
        }
        default:
            return false;
    }
}

bool ReadPattern(TextCursor& cursor, std::string_view pattern, ParseOptions options,
                 const DateTimeFormat& dates, ParsedFields& fields) {
    using Kind = PatternElement::Kind;
    const bool isWalked = WalkPattern(pattern, [&](const PatternElement& element) {
        switch (element.kind) {
            case Kind::Field:
                return ReadToken(cursor, element.letter, element.count, options, dates, fields);
            case Kind::TimeSeparator:
                return cursor.Literal(dates.timeSeparator);
            case Kind::DateSeparator:
                return cursor.Literal(dates.dateSeparator);
            case Kind::Literal:
                return cursor.Literal(element.text);
            case Kind::Character:
                return options.isLenient && IsBlank(element.letter)
                           ? cursor.Blanks()
                           : cursor.Literal(std::string_view(&element.letter, 1));
        }
        return false;
    });
    // Text left over after the last element is a mismatch too, so "2024-01-31x" fails under
    // "yyyy-MM-dd".
    return isWalked && cursor.AtEnd();
}

std::optional<DateTime> Assemble(ParsedFields fields) {
    if (fields.isTwelveHour) {
        if (fields.hour > 12) {
            return std::nullopt;
        }
        // 12 AM becomes hour 0, 12 PM stays 12 and 1 PM becomes 13. Without a designator the hour
        // stands as read.
        if (fields.designator == 0 && fields.hour == 12) {
            fields.hour = 0;
        }
        if (fields.designator == 1 && fields.hour < 12) {
            fields.hour += 12;
        }
    }
    // Year and month are tested before DaysInMonth gets them, an order the short-circuit keeps. 29
    // February passes for 2024 and fails for 2023. Hours, minutes and seconds come from at most
    // two digits and cannot be negative, so an upper bound is enough.
    if (fields.year < 1 || fields.year > 9999 || fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.day > DateTime::DaysInMonth(fields.year, fields.month) || fields.hour > 23 ||
        fields.minute > 59 || fields.second > 59) {
        return std::nullopt;
    }
    // Seven fraction digits give at most 9999999 ticks, under one second, so adding them cannot
    // change the second or the date.
    const DateTime result =
        DateTime(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second)
            .AddTicks(fields.fractionTicks);
    // 2024-01-31 is a Wednesday, so text that names Tuesday for it gives nullopt.
    if (fields.weekday >= 0 && static_cast<int>(result.DayOfWeek()) != fields.weekday) {
        return std::nullopt;
    }
    return result;
}

// Starts with a new cursor and default fields, so nothing carries over from a failed attempt with
// another pattern.
std::optional<DateTime> ParseWith(std::string_view text, std::string_view pattern, ParseOptions options,
                                  const DateTimeFormat& dates) {
    TextCursor cursor(text);
    ParsedFields fields;
    if (!ReadPattern(cursor, pattern, options, dates, fields)) {
        return std::nullopt;
    }
    return Assemble(fields);
}

// Returns a view into the caller's text; text made of blanks alone becomes empty.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<DateTime> ParseDateTimeExact(std::string_view text, std::string_view format,
                                           const DateTimeFormat& dates) {
    const std::string pattern = ExpandPattern(format, dates);
    // Writing shares the reader's token rules, so this rejects a bad pattern
    // whatever the text, rather than only when the text gets that far.
    (void)FormatDateTime(DateTime::MinValue, pattern, dates);
    return ParseWith(text, pattern, ParseOptions{}, dates);
}

std::optional<DateTime> ParseDateTimeGeneral(std::string_view text, const DateTimeFormat& dates) {
    // Trimmed up front because ReadPattern counts leftover blanks as a mismatch.
    const std::string_view trimmed = TrimBlanks(text);
    const ParseOptions lenient{.isLenient = true};
    // Most complete first: with seconds, without, the date alone.
    const std::array<std::string, 3> patterns{dates.GeneralPattern(),
                                              dates.shortDatePattern + " " + dates.shortTimePattern,
                                              dates.shortDatePattern};
    // A mismatch just moves on to the next pattern. A shorter one cannot accept a longer text by
    // ignoring its tail, since ReadPattern demands the end of the text.
    for (const std::string& pattern : patterns) {
        if (auto parsed = ParseWith(trimmed, pattern, lenient, dates)) {
            return parsed;
        }
    }
    return std::nullopt;
}

}  // namespace engine
