/*
 * Models render targets in memory: each has either one uniform colour or a full pixel array, and
 * an empty array means the uniform colour counts. Fill and CopyFrom write the contents and raise
 * the version, and ReadPixel reads them back. Two process-wide statics stand beside the textures:
 * the active target, a raw pointer that Texture2D reads through a hook, and the pool that lends
 * out temporaries. A temporary goes from GetTemporary to ReleaseTemporary and back, and its in-use
 * flag tells the two states apart.
 */
#include "engine/graphics/render_texture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The pool holds only released textures. Those in use belong to their callers and appear here just
// as a number.
struct TemporaryPool {
    std::vector<std::shared_ptr<RenderTexture>> released;  // oldest first
    int inUse = 0;
    int created = 0;
};

TemporaryPool& Pool() {
    static TemporaryPool pool;
    return pool;
}

RenderTexture*& ActiveTarget() {
    static RenderTexture* target = nullptr;
    return target;
}

// Texture2D::ReadPixels reads through this hook; installed on the first
// change of the active target, as nothing can be read before one.
void InstallTargetReader() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Texture2D::SetActiveTargetReader([](int x, int y, Color& out) {
        const RenderTexture* target = ActiveTarget();
        return target != nullptr && target->ReadPixel(x, y, out);
    });
}

bool IsValidDepth(int depth) noexcept {
    return depth == 0 || depth == 16 || depth == 24 || depth == 32;
}

}  // namespace

// The base class receives the size before it is checked, but a throw from this body still means
// that no texture comes into being.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : Texture(width, height), depthBits(depth), pixelFormat(format), colorSpace(readWrite) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("A render texture cannot be " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    if (!IsValidDepth(depth)) {
        throw std::invalid_argument("A depth buffer has 0, 16, 24 or 32 bits, not " + std::to_string(depth));
    }
    wrapMode = TextureWrapMode::Clamp;
}

// The active target is a raw pointer and does not keep its texture alive, so it must be cleared
// here or it would dangle.
RenderTexture::~RenderTexture() {
    if (ActiveTarget() == this) ActiveTarget() = nullptr;
}

bool RenderTexture::Create() noexcept {
    created = true;
    return true;
}

void RenderTexture::Release() noexcept {
    created = false;
    uniform = Color::clear();
    pixels.clear();
    // Clearing a vector keeps its capacity; this asks for the memory itself to be given back.
    // DiscardContents and Fill leave the capacity in place for the next copy.
    pixels.shrink_to_fit();
}

void RenderTexture::DiscardContents() noexcept {
    ++discards;
    uniform = Color::clear();
    pixels.clear();
}

RenderTexture* RenderTexture::active() noexcept {
    return ActiveTarget();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    InstallTargetReader();
    if (texture != nullptr) texture->Create();
    ActiveTarget() = texture;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format,
                                                           RenderTextureReadWrite readWrite) {
    TemporaryPool& pool = Pool();
    // All five properties must match exactly, and the search starts from the texture released
    // longest ago.
    const auto match = std::find_if(pool.released.begin(), pool.released.end(), [&](const auto& candidate) {
        return candidate->width() == width && candidate->height() == height && candidate->depth() == depth &&
               candidate->format() == format && candidate->readWrite() == readWrite;
    });
    std::shared_ptr<RenderTexture> texture;
    if (match != pool.released.end()) {
        // The pointer is copied out before the erase, which drops the pool's own reference and
        // invalidates the iterator.
        texture = *match;
        pool.released.erase(match);
    } else {
        // The constructor may throw on a bad size or depth. The counters are raised only
        // afterwards, so a failed request leaves them unchanged.
        texture = std::make_shared<RenderTexture>(width, height, depth, format, readWrite);
        texture->temporary = true;
        ++pool.created;
    }
    // A reused texture starts as a fresh one would: settings back to the
    // defaults, contents undefined.
    texture->name = "TempBuffer " + std::to_string(width) + "x" + std::to_string(height);
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->anisoLevel = 1;
    texture->useMipMap = false;
    texture->uniform = Color::clear();
    // Emptying the array also stops CopyFrom from taking its shortcut on a reused texture, since
    // the size comparison there no longer holds.
    texture->pixels.clear();
    texture->temporaryInUse = true;
    texture->Create();
    ++pool.inUse;
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (texture == nullptr) throw std::invalid_argument("ReleaseTemporary was given no texture");
    if (!texture->temporary) {
        throw std::logic_error("ReleaseTemporary was given \"" + texture->name +
                               "\", which is not a temporary");
    }
    if (!texture->temporaryInUse) {
        throw std::logic_error("The temporary \"" + texture->name + "\" was released twice");
    }
    TemporaryPool& pool = Pool();
    texture->temporaryInUse = false;
    // Held at 0 because ResetForTesting zeroes the count while callers may still hold temporaries
    // that they release later.
    pool.inUse = std::max(0, pool.inUse - 1);
    // A texture waiting in the pool must not remain the active target, or reads would go to a
    // texture that its user has given back.
    if (ActiveTarget() == texture.get()) ActiveTarget() = nullptr;
    pool.released.push_back(texture);
    // The seventeenth released texture pushes out the first in the list. That one is destroyed
    // once no caller holds a pointer to it either.
    if (pool.released.size() > static_cast<size_t>(kPooledLimit)) pool.released.erase(pool.released.begin());
}

int RenderTexture::TemporariesInUse() noexcept {
    return Pool().inUse;
}

int RenderTexture::TemporariesPooled() noexcept {
    return static_cast<int>(Pool().released.size());
}

int RenderTexture::TemporariesCreated() noexcept {
    return Pool().created;
}

void RenderTexture::ResetForTesting() noexcept {
    Pool() = TemporaryPool{};
    ActiveTarget() = nullptr;
}

void RenderTexture::MarkWritten() noexcept {
    created = true;
    ++version;
}

void RenderTexture::Fill(Color color) {
    uniform = color;
    pixels.clear();
    MarkWritten();
}

void RenderTexture::CopyFrom(const Texture& source) {
    // Copying onto itself changes no pixel but still counts as a write. Returning here also
    // guarantees that the source array used below is never this texture's own, which the resize
    // could reallocate.
    if (&source == this) {
        MarkWritten();
        return;
    }
    const auto* target = dynamic_cast<const RenderTexture*>(&source);
    const auto* image = dynamic_cast<const Texture2D*>(&source);
    const bool empty = source.width() == 0 || source.height() == 0 || pixelWidth == 0 || pixelHeight == 0;
    if (empty || (target == nullptr && image == nullptr)) {
        // Nothing readable to copy (a cubemap, an empty texture).
        Fill(Color::clear());
        return;
    }
    // A source with one uniform colour is passed on as a colour, so a chain of blits from a
    // cleared target needs no pixel array.
    if (target != nullptr && target->pixels.empty()) {
        Fill(target->uniform);
        return;
    }
    // Nearest sampling; integer scaling keeps the mapping exact for equal
    // sizes and halvings. The pixels are written in place, so a copy into a
    // texture of the same size (a blit each frame) allocates nothing.
    const std::vector<Color>& from = target != nullptr ? target->pixels : image->GetPixels();
    const auto width = static_cast<size_t>(pixelWidth);
    const auto height = static_cast<size_t>(pixelHeight);
    // The stamp shows that the source is unchanged and the version that nothing else has written
    // here since. The size test catches Release and DiscardContents, which empty the array without
    // raising the version.
    if (image != nullptr && image->pixelsStamp() == copiedStamp && version == versionAfterCopy &&
        pixels.size() == width * height) {
        // Still the pixels of the last copy (a look-up table blitted again).
        MarkWritten();
        // The write just counted would otherwise break the match: from 7 and 7 the version goes to
        // 8, so the remembered value must follow to 8 for the next repeat to be recognised.
        versionAfterCopy = version;
        return;
    }
    const int fromWidth = source.width();
    const int fromHeight = source.height();
    pixels.resize(width * height);
    if (fromWidth == pixelWidth && fromHeight == pixelHeight && from.size() >= pixels.size()) {
        std::copy_n(from.begin(), pixels.size(), pixels.begin());
    } else {
        for (size_t y = 0; y < height; ++y) {
            // Multiplying before dividing gives the nearest-sample index, in long long so that
            // large sizes do not overflow an int. Shrinking 4 columns to 2 reads columns 0 and 2;
            // stretching 2 to 4 reads 0, 0, 1, 1.
            const auto sy = static_cast<size_t>(static_cast<long long>(y) * fromHeight / pixelHeight);
            for (size_t x = 0; x < width; ++x) {
                const auto sx = static_cast<size_t>(static_cast<long long>(x) * fromWidth / pixelWidth);
                pixels[y * width + x] = from[sy * static_cast<size_t>(fromWidth) + sx];
            }
        }
    }
    MarkWritten();
    copiedStamp = image != nullptr ? image->pixelsStamp() : 0;
    versionAfterCopy = version;
}

// On a miss `out` is left untouched. Pixels lie row by row, so in a texture 4 wide (1, 2) is
// element 2 * 4 + 1 = 9.
bool RenderTexture::ReadPixel(int x, int y, Color& out) const noexcept {
    if (x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) return false;
    out = pixels.empty()
              ? uniform
              : pixels[static_cast<size_t>(y) * static_cast<size_t>(pixelWidth) + static_cast<size_t>(x)];
    return true;
}

}  // namespace engine
