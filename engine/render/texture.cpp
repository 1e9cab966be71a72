/*
 * Keeps a 2-D texture's pixels in a CPU buffer that is filled in only when something needs it.
 * Reads and writes of one pixel go through IndexOf, which rejects coordinates outside the texture.
 * SetPixel, SetPixels and ReadPixels each take a new stamp, by which holders of a copy see that it
 * is out of date. ReadPixels gets its colours from one process-wide reader, which has to be
 * installed first.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// A local static is built on first call, so a reader can be installed even during static
// initialisation. Until then it is empty and tests false.
Texture2D::TargetReader& ActiveTargetReader() {
    static Texture2D::TargetReader reader;
    return reader;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture(width, height), pixelFormat(format), hasMipChain(mipChain), isLinear(linear) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("A texture cannot be " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
}

std::vector<Color>& Texture2D::Pixels() const {
    // Widened before multiplying, so a large texture does not overflow int.
    const size_t count = static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight);
    if (pixels.size() != count) pixels.assign(count, Color::clear());
    return pixels;
}

size_t Texture2D::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) {
        throw std::out_of_range("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + std::to_string(pixelWidth) + " x " +
                                std::to_string(pixelHeight) + " texture");
    }
    // Rows are stored bottom first: in a texture 4 wide, (1, 2) is 2 * 4 + 1 = 9.
    return static_cast<size_t>(y) * static_cast<size_t>(pixelWidth) + static_cast<size_t>(x);
}

Color Texture2D::GetPixel(int x, int y) const {
    const size_t index = IndexOf(x, y);
    // Answers for an unfilled buffer without allocating it.
    return pixels.empty() ? Color::clear() : pixels[index];
}

std::uint64_t Texture2D::NewStamp() noexcept {
    static std::atomic<std::uint64_t> stamps{0};
    // fetch_add returns the old value, so the first stamp is 1. Relaxed order is enough because
    // only uniqueness matters.
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Checked first, so a bad coordinate throws before the buffer or stamp changes.
    const size_t index = IndexOf(x, y);
    Pixels()[index] = color;
    stamp = NewStamp();
}

void Texture2D::SetPixels(std::vector<Color> colors) {
    const size_t count = static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight);
    if (colors.size() != count) {
        throw std::invalid_argument("SetPixels needs " + std::to_string(count) + " colours, got " +
                                    std::to_string(colors.size()));
    }
    pixels = std::move(colors);
    stamp = NewStamp();
}

bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
    const TargetReader& reader = ActiveTargetReader();
    if (!reader) return false;
    const int x0 = static_cast<int>(source.x);
    const int y0 = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    // Taken before copying, since the reader may fail midway and leave earlier pixels already
    // overwritten.
    stamp = NewStamp();
    std::vector<Color>& written = Pixels();
    // Pixels that fall outside this texture are dropped, as a partial copy is.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int tx = destX + x;
            const int ty = destY + y;
            if (tx < 0 || ty < 0 || tx >= pixelWidth || ty >= pixelHeight) continue;
            Color color;
            if (!reader(x0 + x, y0 + y, color)) return false;
            written[IndexOf(tx, ty)] = color;
        }
    }
    return true;
}

void Texture2D::SetActiveTargetReader(TargetReader reader) {
    ActiveTargetReader() = std::move(reader);
}

}  // namespace engine
