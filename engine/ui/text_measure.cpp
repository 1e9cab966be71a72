/*
 * Turns UTF-8 text into rows of equally wide characters, from which its size follows. Visible
 * decodes the text and drops the style tags, Lines cuts the result into rows, and Width multiplies
 * the longest row by the advance. Lines and Width need the same advance, or the wrapping and the
 * measured width disagree. No state is kept between calls.
 */
#include "engine/ui/text_measure.h"

#include <algorithm>
#include <cmath>

#include "engine/render/utf8.h"

namespace engine {
namespace {

bool IsStyleTagName(std::u32string_view name) {
    return name == U"b" || name == U"i" || name == U"color" || name == U"size";
}

// Length of the tag starting at `at`, or 0 when the text there is no tag.
size_t TagLength(std::u32string_view text, size_t at) {
    // The first '>' ends the candidate even when another '<' comes before it: in "<b<i>" the
    // inside is "b<i", which is no tag name, so that '<' is shown and the later "<i>" is still
    // removed.
    const size_t close = text.find(U'>', at);
    if (close == std::u32string_view::npos) return 0;
    std::u32string_view inside = text.substr(at + 1, close - at - 1);
    const bool closing = !inside.empty() && inside.front() == U'/';
    if (closing) inside.remove_prefix(1);
    const size_t equals = inside.find(U'=');
    const std::u32string_view name = inside.substr(0, equals);
    // A closing tag carries no value; b and i carry none either.
    if (closing && equals != std::u32string_view::npos) return 0;
    if (!IsStyleTagName(name)) return 0;
    // color and size open only with a value, so "<size>" stays visible while "</size>" is removed.
    if (equals == std::u32string_view::npos && !closing && (name == U"color" || name == U"size")) return 0;
    return close - at + 1;
}

void BreakLine(std::u32string_view line, size_t columns, std::vector<std::u32string>& out) {
    std::u32string current;
    bool started = false;
    size_t begin = 0;
    // The bound is inclusive so that an empty line still gets one pass, with an empty word, and
    // yields one empty row.
    while (begin <= line.size()) {
        size_t end = line.find(U' ', begin);
        if (end == std::u32string_view::npos) end = line.size();
        std::u32string word(line.substr(begin, end - begin));
        begin = end + 1;
        const size_t joined = started ? current.size() + 1 + word.size() : word.size();
        if (joined <= columns) {
            if (started) current += U' ';
            current += word;
            started = true;
            continue;
        }
        if (word.empty()) continue;  // a blank at the break vanishes
        if (started) out.push_back(current);
        // With 5 columns "ab cdefghi j" gives "ab", then the full piece "cdefg"; the rest, "hi",
        // starts the row that ends as "hi j". columns must be at least 1, or this loop never ends.
        while (word.size() > columns) {
            out.push_back(word.substr(0, columns));
            word.erase(0, columns);
        }
        current = word;
        started = true;
    }
    out.push_back(current);
}

}  // namespace

float TextMeasure::Advance(int pixelSize) noexcept {
    // 15 pixels give ceil(7.5) = 8; a negative size counts as 0.
    return std::ceil(static_cast<float>(std::max(pixelSize, 0)) / 2.0f);
}

std::u32string TextMeasure::Visible(std::string_view utf8, bool richText) {
    std::u32string decoded = DecodeUtf8(utf8);
    if (!richText) return decoded;
    std::u32string shown;
    shown.reserve(decoded.size());
    for (size_t i = 0; i < decoded.size();) {
        const size_t tag = decoded[i] == U'<' ? TagLength(decoded, i) : 0;
        if (tag > 0) {
            i += tag;
        } else {
            shown += decoded[i++];
        }
    }
    return shown;
}

std::vector<std::u32string> TextMeasure::Lines(std::u32string_view visible, float advance, float wrapWidth) {
    std::vector<std::u32string> lines;
    // An advance of 0 turns wrapping off, which also keeps it out of the division. With an advance
    // of 7, a width of 50 holds floor(7.14) = 7 columns, and a width of 5 still gets 1.
    const bool wraps = wrapWidth > 0 && advance > 0;
    const size_t columns =
        wraps ? std::max<size_t>(1, static_cast<size_t>(std::floor(wrapWidth / advance))) : 0;
    size_t begin = 0;
    while (true) {
        const size_t end = visible.find(U'\n', begin);
        const std::u32string_view line =
            visible.substr(begin, end == std::u32string_view::npos ? end : end - begin);
        if (wraps) {
            BreakLine(line, columns, lines);
        } else {
            lines.emplace_back(line);
        }
        if (end == std::u32string_view::npos) break;
        // After a final '\n' begin equals the text's size, which substr accepts, so the text ends
        // in an empty row.
        begin = end + 1;
    }
    return lines;
}

float TextMeasure::Width(const std::vector<std::u32string>& lines, float advance) noexcept {
    size_t widest = 0;
    for (const std::u32string& line : lines) widest = std::max(widest, line.size());
    return static_cast<float>(widest) * advance;
}

}  // namespace engine
