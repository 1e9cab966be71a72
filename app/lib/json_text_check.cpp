#include "app/lib/json_text_check.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hunt {
namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) noexcept : text(text) {}

    // One value and nothing after it but white space.
    bool Document() {
        SkipSpace();
        if (!Value()) return false;
        SkipSpace();
        return at == text.size();
    }

private:
    bool Value() {
        // Containers by an explicit stack: a deep text cannot exhaust the call stack.
        std::vector<char> open;
        for (;;) {
            SkipSpace();
            if (at == text.size()) return false;
            const char c = text[at];
            if (c == '{' || c == '[') {
                ++at;
                SkipSpace();
                const char close = c == '{' ? '}' : ']';
                if (Peek() == close) {
                    ++at;
                } else {
                    open.push_back(close);
                    if (close == '}' && !Key()) return false;
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // After a value: the next member or element, or the end of containers.
            for (;;) {
                if (open.empty()) return true;
                SkipSpace();
                const char next = Peek();
                if (next == ',') {
                    ++at;
                    if (open.back() == '}' && !Key()) return false;
                    break;
                }
                if (next != open.back()) return false;
                ++at;
                open.pop_back();
            }
        }
    }

    // A member's name and its colon.
    bool Key() {
        SkipSpace();
        if (Peek() != '"' || !String()) return false;
        SkipSpace();
        if (Peek() != ':') return false;
        ++at;
        return true;
    }

    bool Scalar() {
        const char c = text[at];
        if (c == '"') return String();
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        return Word("true") || Word("false") || Word("null");
    }

    bool String() {
        ++at;  // the opening quote
        for (;;) {
            SkipPlainCharacters();
            if (at == text.size()) return false;
            const auto c = static_cast<unsigned char>(text[at++]);
            if (c == '"') return true;
            if (c != '\\') return false;  // a control character, or not ASCII
            if (at == text.size()) return false;
            switch (text[at++]) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    break;
                default:  // \u and every other escape
                    return false;
            }
        }
    }

    // Skips the characters of a string that stand for themselves: printable
    // ASCII but the quote and the backslash. The pack's texts are long runs
    // of them, looked at sixteen at a time where the machine can.
    void SkipPlainCharacters() noexcept {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        // Signed bytes: below the space are the control characters and every byte beyond ASCII.
        const __m128i space = _mm_set1_epi8(' ');
        while (text.size() - at >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const __m128i special =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
                             _mm_cmplt_epi8(chunk, space));
            const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(special));
            if (mask != 0) {
                at += static_cast<std::size_t>(__builtin_ctz(mask));
                return;
            }
            at += 16;
        }
#endif
        while (at < text.size()) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return;
            ++at;
        }
    }

    // The JSON number form, with magnitudes far inside a double's range: at
    // most 200 digits before the point and an exponent of at most two digits.
    bool Number() {
        if (Peek() == '-') ++at;
        if (Peek() == '0') {
            ++at;
        } else if (const std::size_t whole = Digits(); whole == 0 || whole > 200) {
            return false;
        }
        if (Peek() == '.') {
            ++at;
            if (Digits() == 0) return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at;
            if (Peek() == '+' || Peek() == '-') ++at;
            const std::size_t digits = Digits();
            if (digits == 0 || digits > 2) return false;
        }
        return true;
    }

    // Skips the digits at `at`; answers how many there were.
    std::size_t Digits() noexcept {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at - from;
    }

    bool Word(std::string_view word) noexcept {
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }

    // Most calls meet no blank at all, and a single one after a colon: those
    // are looked at byte by byte. The runs after a line break are the pack's
    // indents, a dozen blanks and more deep in a record, which were most of
    // the look's time byte by byte: those are looked at sixteen at a time.
    void SkipSpace() noexcept {
        if (at == text.size() || !IsSpace(text[at])) return;
        ++at;
        if (text[at - 1] != '\n' && text[at - 1] != '\r') {
            while (at < text.size() && IsSpace(text[at])) ++at;
            return;
        }
#if defined(__SSE2__)
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i tab = _mm_set1_epi8('\t');
        while (text.size() - at >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const __m128i blank =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, space), _mm_cmpeq_epi8(chunk, lineFeed)),
                             _mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn), _mm_cmpeq_epi8(chunk, tab)));
            const auto other = ~static_cast<std::uint32_t>(_mm_movemask_epi8(blank)) & 0xFFFFu;
            if (other != 0) {
                at += static_cast<std::size_t>(__builtin_ctz(other));
                return;
            }
            at += 16;
        }
#endif
        while (at < text.size() && IsSpace(text[at])) ++at;
    }

    [[nodiscard]] static bool IsSpace(char c) noexcept {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t';
    }

    [[nodiscard]] char Peek() const noexcept {
        return at < text.size() ? text[at] : '\0';
    }

    std::string_view text;
    std::size_t at = 0;
};

}  // namespace

bool IsPlainJson(std::string_view text) noexcept {
    try {
        return Scanner(text).Document();
    } catch (...) {  // no memory for the stack: let the reader decide
        return false;
    }
}

}  // namespace hunt
