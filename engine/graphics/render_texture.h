#pragma once
// Render targets. Nothing is drawn, but a render texture has contents that a
// 2-D texture can read back (Texture2D::ReadPixels from the active target):
// a camera render fills it with the camera's clear colour, and a blit copies
// the source's pixels into it (nearest sample, whatever the material; shader
// effects are not computed). Contents are kept as one colour until a blit from
// a 2-D texture needs real pixels, so screen-sized targets cost nothing.
//
// Temporary textures come from a pool shared by the whole run: GetTemporary
// reuses a released texture of the same size, depth, format and colour space;
// the pool keeps at most kPooledLimit released ones (the oldest go first).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

// Numbered as the engine stores them in scene data.
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, RGB565 = 4, Default = 7 };
enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };

class RenderTexture final : public Texture {
public:
    // `depth` is the depth buffer's bits: 0, 16, 24 or 32; anything else, or a
    // negative size, is a programmer error and throws std::invalid_argument.
    // A render target clamps at its edges unless told otherwise.
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    ~RenderTexture() override;  // stops being the active target
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

public:  // device object; drawing into a texture that is not created creates it
    bool Create() noexcept;
    // Frees the contents; the texture can be created again.
    void Release() noexcept;
    [[nodiscard]] bool IsCreated() const noexcept { return created; }
    // The contents become undefined (read as clear); counted for tests.
    void DiscardContents() noexcept;
    [[nodiscard]] int DiscardCount() const noexcept { return discards; }

public:  // the active target, read by Texture2D::ReadPixels; none is the screen
    [[nodiscard]] static RenderTexture* active() noexcept;
    static void SetActive(RenderTexture* texture);

public:  // temporaries
    static constexpr int kPooledLimit = 16;
    [[nodiscard]] static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default,
        RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    // Gives a temporary back to the pool. Releasing a texture that did not come
    // from GetTemporary, or releasing one twice, is a programmer error and throws.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    [[nodiscard]] static int TemporariesInUse() noexcept;
    [[nodiscard]] static int TemporariesPooled() noexcept;
    // Every temporary ever made (a reused one is not counted again).
    [[nodiscard]] static int TemporariesCreated() noexcept;
    // Empties the pool, forgets the counts and the active target; tests call it.
    static void ResetForTesting() noexcept;

public:  // contents, written by cameras and blits
    void Fill(Color color);
    void CopyFrom(const Texture& source);
    // (0, 0) is the bottom-left pixel; outside the texture reads false.
    [[nodiscard]] bool ReadPixel(int x, int y, Color& out) const noexcept;
    // Rises with every write: lets the post-process chain see whether an
    // effect wrote its destination.
    [[nodiscard]] std::uint64_t ContentVersion() const noexcept { return version; }

public:  // queries
    [[nodiscard]] int depth() const noexcept { return depthBits; }
    [[nodiscard]] RenderTextureFormat format() const noexcept { return pixelFormat; }
    [[nodiscard]] RenderTextureReadWrite readWrite() const noexcept { return colorSpace; }
    [[nodiscard]] bool isTemporary() const noexcept { return temporary; }

public:  // settings, recorded
    bool useMipMap = false;

private:
    void MarkWritten() noexcept;

    int depthBits;
    RenderTextureFormat pixelFormat;
    RenderTextureReadWrite colorSpace;
    bool created = false;
    bool temporary = false;
    bool temporaryInUse = false;
    int discards = 0;
    std::uint64_t version = 0;
    // The last copy from a 2-D texture: that texture's pixel stamp and this
    // texture's version right after. While neither changed, copying the same
    // pixels again writes nothing.
    std::uint64_t copiedStamp = 0;
    std::uint64_t versionAfterCopy = 0;
    Color uniform = Color::clear();  // every pixel, while `pixels` is empty
    std::vector<Color> pixels;       // rows from the bottom, once a 2-D texture was copied in
};

}  // namespace engine
