#pragma once
// Writing whole numbers into a text without making a string for them: the
// countdowns write their clock texts twice a second into a buffer they keep.

#include <cstddef>
#include <string>

namespace DigitText {

// The buffer one format keeps: reserved once, emptied for each text. Each
// format has its own, so a text it returned is never emptied by another format.
class Buffer {
public:
    explicit Buffer(std::size_t capacity = 32) { text.reserve(capacity); }
    [[nodiscard]] std::string& Emptied() noexcept {
        text.clear();
        return text;
    }

private:
    std::string text;
};

// The decimal digits of a non-negative value.
inline void AppendNumber(std::string& out, int value) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) out.push_back(digits[--count]);
}

// At least two digits, as "{0:00}" writes a non-negative number.
inline void AppendTwoDigits(std::string& out, int value) {
    if (value < 10) out.push_back('0');
    AppendNumber(out, value);
}

}  // namespace DigitText
