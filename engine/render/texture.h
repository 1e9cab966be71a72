#pragma once
// Textures as the game handles them: named images with a size and sampling
// settings. Nothing is uploaded anywhere; a 2-D texture keeps its pixels on
// the CPU so that what the game writes (look-up tables) can be read back.
// Render textures (engine/graphics) derive from Texture.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32, RGB565 };

class Texture {
public:
    Texture() = default;
    Texture(int width, int height) noexcept : pixelWidth(width), pixelHeight(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

public:  // queries
    [[nodiscard]] int width() const noexcept { return pixelWidth; }
    [[nodiscard]] int height() const noexcept { return pixelHeight; }

public:  // settings, recorded
    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    int hideFlags = 0;  // HideFlags bits, as on scene objects

protected:
    int pixelWidth = 0;
    int pixelHeight = 0;
};

class Texture2D : public Texture {
public:
    // Pixels start transparent black. `linear` marks colour data that is not
    // gamma encoded (look-up tables).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);

public:  // pixels; (0, 0) is the bottom-left pixel, rows run upwards
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Row after row from the bottom; the count must be width × height.
    [[nodiscard]] const std::vector<Color>& GetPixels() const { return Pixels(); }
    void SetPixels(std::vector<Color> colors);
    // A process-unique stamp of the pixels as they are: every write gives a
    // new one, so a copy made from them can tell that it still holds them.
    [[nodiscard]] std::uint64_t pixelsStamp() const noexcept { return stamp; }
    // Marks the CPU pixels as sent to the device; counted for tests.
    void Apply() noexcept { ++applyCount; }
    [[nodiscard]] int ApplyCount() const noexcept { return applyCount; }
    // Copies `source` (pixels of the active render target) to (destX, destY).
    // The target is read through the reader the graphics module installs;
    // without one the texture is left as it is and false is returned.
    bool ReadPixels(Rect source, int destX, int destY);

public:  // queries
    [[nodiscard]] TextureFormat format() const noexcept { return pixelFormat; }
    [[nodiscard]] bool mipChain() const noexcept { return hasMipChain; }
    [[nodiscard]] bool linear() const noexcept { return isLinear; }

public:  // the graphics module's hook for ReadPixels
    // Returns the colour of the active render target at (x, y), or nothing
    // when there is no active target.
    using TargetReader = std::function<bool(int x, int y, Color& out)>;
    static void SetActiveTargetReader(TargetReader reader);

private:
    [[nodiscard]] size_t IndexOf(int x, int y) const;
    // The pixels, made transparent black on first use: a picture that is
    // never drawn into or read (a placeholder sprite) costs no memory.
    std::vector<Color>& Pixels() const;
    [[nodiscard]] static std::uint64_t NewStamp() noexcept;

    TextureFormat pixelFormat;
    bool hasMipChain;
    bool isLinear;
    int applyCount = 0;
    std::uint64_t stamp = NewStamp();
    mutable std::vector<Color> pixels;  // empty until first used: all transparent black
};

}  // namespace engine
