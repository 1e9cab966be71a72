#pragma once
// A six-faced texture that a camera renders into (Camera::RenderToCubemap).
// Nothing is drawn: the cubemap records which faces were rendered and how
// often, which is what a bake that reads it back can check.

#include "engine/render/texture.h"

namespace engine {

// Face bits of a render's face mask: +x, -x, +y, -y, +z, -z; 63 is all six.
namespace CubemapFaceMask {
inline constexpr int All = 63;
}

class Cubemap final : public Texture {
public:
    Cubemap(int size, TextureFormat format, bool mipChain)
        : Texture(size, size), pixelFormat(format), hasMips(mipChain) {}

public:  // queries
    [[nodiscard]] TextureFormat format() const noexcept { return pixelFormat; }
    [[nodiscard]] bool mipChain() const noexcept { return hasMips; }
    // The faces rendered at least once, as face bits.
    [[nodiscard]] int renderedFaces() const noexcept { return faces; }
    [[nodiscard]] int renderCount() const noexcept { return renders; }

public:  // written by the camera
    void RecordRender(int faceMask) noexcept {
        faces |= faceMask & CubemapFaceMask::All;
        ++renders;
    }

private:
    TextureFormat pixelFormat;
    bool hasMips;
    int faces = 0;
    int renders = 0;
};

}  // namespace engine
