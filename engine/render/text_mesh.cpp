#include "engine/render/text_mesh.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/utf8.h"

namespace engine {
namespace {

constexpr char32_t kQuadCell = 0xFFFC;  // stands for a <quad/> in VisibleText
constexpr int kSizeWithoutFont = 16;

struct Line {
    float width = 0;
    float height = 0;  // largest em on the line, before the line spacing
};

struct Layout {
    std::u32string visible;
    std::vector<Line> lines;
};

// The tag at `text[at]` ('<'), when it is one the text mesh reads: its name
// (lower case, with a leading '/' for closing tags), value and end.
struct Tag {
    std::u32string name;
    std::u32string value;
    size_t end = 0;  // one past '>'
};

bool ReadTag(const std::u32string& text, size_t at, Tag& tag) {
    const size_t close = text.find(U'>', at);
    if (close == std::u32string::npos) return false;
    std::u32string body = text.substr(at + 1, close - at - 1);
    if (!body.empty() && body.back() == U'/') body.pop_back();
    const size_t split = body.find_first_of(U"= ");
    tag.name = body.substr(0, split);
    tag.value = split == std::u32string::npos ? std::u32string{} : body.substr(split + 1);
    tag.end = close + 1;
    for (char32_t& c : tag.name) {
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    }
    static const std::array<std::u32string_view, 11> kKnown = {
        U"b", U"/b", U"i", U"/i", U"color", U"/color", U"size", U"/size", U"material", U"/material", U"quad"};
    return std::find(kKnown.begin(), kKnown.end(), tag.name) != kKnown.end();
}

float ParseSize(const std::u32string& value, float fallback) {
    float result = 0;
    bool any = false;
    for (const char32_t c : value) {
        if (c < U'0' || c > U'9') break;
        result = result * 10 + static_cast<float>(c - U'0');
        any = true;
    }
    return any ? result : fallback;
}

Layout LayOut(const TextMesh& mesh) {
    const auto baseSize = static_cast<float>(
        mesh.fontSize > 0 ? mesh.fontSize : (mesh.font ? mesh.font->fontSize() : kSizeWithoutFont));
    const auto emOf = [&mesh](float size) { return mesh.characterSize * size / 10.0f; };
    const std::u32string text = DecodeUtf8(mesh.text);

    Layout layout;
    std::vector<float> sizes{baseSize};
    layout.lines.push_back(Line{0, emOf(baseSize)});
    const auto addCell = [&](char32_t shown) {
        const float em = emOf(sizes.back());
        Line& line = layout.lines.back();
        line.width += em / 2;
        line.height = std::max(line.height, em);
        layout.visible.push_back(shown);
    };
    for (size_t i = 0; i < text.size();) {
        const char32_t c = text[i];
        Tag tag;
        if (mesh.richText && c == U'<' && ReadTag(text, i, tag)) {
            if (tag.name == U"size") sizes.push_back(ParseSize(tag.value, sizes.back()));
            if (tag.name == U"/size" && sizes.size() > 1) sizes.pop_back();
            if (tag.name == U"quad") addCell(kQuadCell);
            i = tag.end;
            continue;
        }
        ++i;
        if (c == U'\n') {
            layout.visible.push_back(c);
            layout.lines.push_back(Line{0, emOf(sizes.back())});
        } else if (c == U'\t' || c >= 0x20) {
            addCell(c);
        }
    }
    return layout;
}

}  // namespace

Bounds TextMesh::LocalBounds() const {
    // The layout is redone only when what it reads changed; renderers ask for
    // the box of every visible text each frame.
    const float baseSize =
        static_cast<float>(fontSize > 0 ? fontSize : (font ? font->fontSize() : kSizeWithoutFont));
    LaidOutBlock& block = laidOut;
    if (!block.valid || block.text != text || block.richText != richText || block.baseSize != baseSize ||
        block.characterSize != characterSize || block.lineSpacing != lineSpacing) {
        const Layout layout = LayOut(*this);
        float width = 0;
        float height = 0;
        for (const Line& line : layout.lines) {
            width = std::max(width, line.width);
            height += line.height * lineSpacing;
        }
        if (layout.visible.empty()) height = 0;
        block = {true, text, richText, baseSize, characterSize, lineSpacing, width, height};
    }
    const float width = block.width;
    const float height = block.height;
    const auto index = static_cast<int>(anchor);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // upper, middle, lower
    // The anchor point is the origin: the block lies right of, around or left
    // of it, and below, around or above it.
    const float centerX = column == 0 ? width / 2 : (column == 1 ? 0.0f : -width / 2);
    const float centerY = row == 0 ? -height / 2 : (row == 1 ? 0.0f : height / 2);
    return Bounds{{centerX, centerY, offsetZ}, {width / 2, height / 2, 0}};
}

std::u32string TextMesh::VisibleText() const {
    return LayOut(*this).visible;
}

int TextMesh::LineCount() const {
    const Layout layout = LayOut(*this);
    return layout.visible.empty() ? 0 : static_cast<int>(layout.lines.size());
}

}  // namespace engine
