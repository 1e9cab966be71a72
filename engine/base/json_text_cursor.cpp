#include "engine/base/json_text_cursor.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// Past this the skip gives up: the document reader takes such a text.
constexpr int kDeepestSkip = 256;

[[nodiscard]] bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

}  // namespace

double JsonNumber::AsDouble() const noexcept {
    switch (kind) {
        case Kind::Unsigned:
            return static_cast<double>(unsignedValue);
        case Kind::Signed:
            return static_cast<double>(signedValue);
        case Kind::Float:
            break;
    }
    return floatValue;
}

void JsonTextCursor::SkipSpace() noexcept {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
}

char JsonTextCursor::Peek() noexcept {
    SkipSpace();
    return at < text.size() ? text[at] : '\0';
}

bool JsonTextCursor::Take(char c) noexcept {
    if (Peek() != c || at == text.size()) return false;
    ++at;
    return true;
}

bool JsonTextCursor::AtEnd() noexcept {
    SkipSpace();
    return at == text.size();
}

bool JsonTextCursor::Literal(std::string_view word) noexcept {
    SkipSpace();
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

bool JsonTextCursor::Number(JsonNumber& number) noexcept {
    SkipSpace();
    const std::size_t start = at;
    std::size_t end = at;
    const auto digits = [&] {
        const std::size_t first = end;
        while (end < text.size() && IsDigit(text[end])) ++end;
        return end > first;
    };
    if (end < text.size() && text[end] == '-') ++end;
    // JSON's integer part: a lone 0 or no leading zero.
    if (end < text.size() && text[end] == '0') {
        ++end;
    } else if (!digits()) {
        return false;
    }
    bool isInteger = true;
    if (end < text.size() && text[end] == '.') {
        ++end;
        if (!digits()) return false;
        isInteger = false;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        ++end;
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
        if (!digits()) return false;
        isInteger = false;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    std::from_chars_result read{};
    if (isInteger && *first == '-') {
        number.kind = JsonNumber::Kind::Signed;
        read = std::from_chars(first, last, number.signedValue);
    } else if (isInteger) {
        number.kind = JsonNumber::Kind::Unsigned;
        read = std::from_chars(first, last, number.unsignedValue);
    } else {
        // Correctly rounded, as the document reader's own conversion is.
        number.kind = JsonNumber::Kind::Float;
        read = std::from_chars(first, last, number.floatValue);
        if (read.ec == std::errc() && !std::isfinite(number.floatValue)) return false;
    }
    // An integer beyond 64 bits is a double to the document reader: left to it.
    if (read.ec != std::errc() || read.ptr != last) return false;
    at = end;
    return true;
}

bool JsonTextCursor::String(std::string_view& value, std::string& scratch) {
    SkipSpace();
    if (at == text.size() || text[at] != '"') return false;
    const std::size_t start = ++at;
    bool hasEscapes = false;
    for (;; ++at) {
        if (at == text.size()) return false;
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"') break;
        if (c < 0x20 || c >= 0x80) return false;
        if (c == '\\') {
            hasEscapes = true;
            ++at;
            if (at == text.size()) return false;
        }
    }
    const std::string_view raw = text.substr(start, at - start);
    ++at;
    if (!hasEscapes) {
        value = raw;
        return true;
    }
    scratch.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            scratch += raw[i];
            continue;
        }
        switch (raw[++i]) {
            case '"':
                scratch += '"';
                break;
            case '\\':
                scratch += '\\';
                break;
            case '/':
                scratch += '/';
                break;
            case 'b':
                scratch += '\b';
                break;
            case 'f':
                scratch += '\f';
                break;
            case 'n':
                scratch += '\n';
                break;
            case 'r':
                scratch += '\r';
                break;
            case 't':
                scratch += '\t';
                break;
            default:  // \u and faults
                return false;
        }
    }
    value = scratch;
    return true;
}

bool JsonTextCursor::Skip(int depth) {
    if (depth > kDeepestSkip) return false;
    const char next = Peek();
    if (next == '{' || next == '[') {
        const char close = next == '{' ? '}' : ']';
        ++at;
        if (Take(close)) return true;
        std::string_view key;
        std::string scratch;
        do {
            if (close == '}' && (!String(key, scratch) || !Take(':'))) return false;
            if (!Skip(depth + 1)) return false;
        } while (Take(','));
        return Take(close);
    }
    if (next == '"') {
        std::string_view value;
        std::string scratch;
        return String(value, scratch);
    }
    if (next == 't') return Literal("true");
    if (next == 'f') return Literal("false");
    if (next == 'n') return Literal("null");
    JsonNumber number;
    return Number(number);
}

}  // namespace engine
