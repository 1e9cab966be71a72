#pragma once
// Blits, recorded. A blit copies the source's contents into the destination
// (see render_texture.h: the material's shader is not run), makes the
// destination the active target, and leaves a record in the blit log, with a
// copy of the material's values as they were at the blit, so that a test can
// read what an effect would have drawn with.
//
// The log keeps the last kLogLimit blits; BlitCount counts them all.

#include <cstdint>
#include <deque>
#include <string>

#include "engine/render/shader_values.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

struct BlitRecord {
    // Identities for comparison only: the objects may be gone by the time the
    // record is read. A null destination is the screen.
    const Texture* source = nullptr;
    const RenderTexture* destination = nullptr;
    const Material* material = nullptr;
    std::string sourceName;
    std::string destinationName;
    std::string materialName;
    ShaderValues materialValues;
    int pass = -1;  // -1: every pass
    int frame = 0;  // Time::frameCount() at the blit
};

class Graphics final {
public:  // commands
    static void Blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);
    static void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr,
                     int pass = -1) {
        Blit(&source, &destination, material, pass);
    }

public:  // the log
    static constexpr size_t kLogLimit = 1024;
    [[nodiscard]] static const std::deque<BlitRecord>& BlitLog() noexcept;
    [[nodiscard]] static std::uint64_t BlitCount() noexcept;
    static void ClearBlitLog() noexcept;

    Graphics() = delete;
};

}  // namespace engine
