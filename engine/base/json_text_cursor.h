#pragma once
// A forward-only look at a JSON text, for readers that fill a record straight
// from the text without building a document. It takes only the plain form:
// ASCII throughout, the short escapes in strings, numbers whose value reads
// exactly. Anything else (a \u escape, a byte beyond ASCII, a number out of
// range, a fault) makes a step answer false, and the caller then reads the
// text through the document reader, which decides and words any error.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A number as the document reader keeps it: a token without fraction or
// exponent is an integer, signed when negative; any other is a double.
struct JsonNumber {
    enum class Kind { Unsigned, Signed, Float } kind = Kind::Unsigned;
    std::uint64_t unsignedValue = 0;
    std::int64_t signedValue = 0;
    double floatValue = 0;

    [[nodiscard]] double AsDouble() const noexcept;
};

class JsonTextCursor {
public:
    explicit JsonTextCursor(std::string_view text) noexcept : text(text) {}

public:  // looking ahead (after white space)
    // The next character, or '\0' at the end. These are inline: a reader
    // asks for a bracket, colon or comma between any two values.
    [[nodiscard]] char Peek() noexcept {
        SkipSpace();
        return at < text.size() ? text[at] : '\0';
    }
    // Takes the character when it is next.
    bool Take(char c) noexcept {
        if (Peek() != c || at == text.size()) return false;
        ++at;
        return true;
    }
    // Only white space is left.
    [[nodiscard]] bool AtEnd() noexcept {
        SkipSpace();
        return at == text.size();
    }

public:                                            // values; each false for a text this cursor does not take
    bool Literal(std::string_view word) noexcept;  // true, false, null
    bool Number(JsonNumber& number) noexcept;
    // The text of a string without its quotes, escapes decoded; `scratch`
    // holds it when it has escapes.
    bool String(std::string_view& value, std::string& scratch);
    // Any value, unread.
    bool Skip(int depth = 0);

private:
    // Any character above the blank is no white space: one test for most.
    void SkipSpace() noexcept {
        while (at < text.size()) {
            const char c = text[at];
            if (c > ' ' || (c != ' ' && c != '\t' && c != '\n' && c != '\r')) return;
            ++at;
        }
    }

    std::string_view text;
    std::size_t at = 0;
};

}  // namespace engine
