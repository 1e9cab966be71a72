#pragma once
// The scene's global render settings, recorded: fog and ambient light. Kept
// across scene loads, as the game sets them from each scene's components.

#include "engine/math/color.h"

namespace engine {

// Numbered as the engine stores them in scene data.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings final {
public:  // fog
    [[nodiscard]] static bool fog() noexcept;
    static void SetFog(bool value) noexcept;
    [[nodiscard]] static FogMode fogMode() noexcept;
    static void SetFogMode(FogMode value) noexcept;
    [[nodiscard]] static Color fogColor() noexcept;
    static void SetFogColor(Color value) noexcept;
    [[nodiscard]] static float fogDensity() noexcept;
    static void SetFogDensity(float value) noexcept;
    // Linear fog's range, world units from the camera.
    [[nodiscard]] static float fogStartDistance() noexcept;
    static void SetFogStartDistance(float value) noexcept;
    [[nodiscard]] static float fogEndDistance() noexcept;
    static void SetFogEndDistance(float value) noexcept;

public:  // light
    [[nodiscard]] static Color ambientLight() noexcept;
    static void SetAmbientLight(Color value) noexcept;

public:  // tests
    static void ResetForTesting() noexcept;

    RenderSettings() = delete;
};

}  // namespace engine
