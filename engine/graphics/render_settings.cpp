/*
 * Stores fog and ambient light values for the whole process and hands them back on request. Every
 * accessor goes through Current(), which owns the single Settings object, so a change is seen by
 * the next reader wherever it is. Values are kept exactly as given, with no range check and no
 * link between them: setting a density, for instance, does not alter the fog mode.
 */
#include "engine/graphics/render_settings.h"

namespace engine {
namespace {

struct Settings {
    bool fog = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float density = 0.01f;
    float start = 0;
    float end = 300;
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

// Built on first use, so the settings can be read even while other statics are being initialised.
Settings& Current() {
    static Settings settings;
    return settings;
}

}  // namespace

bool RenderSettings::fog() noexcept {
    return Current().fog;
}
void RenderSettings::SetFog(bool value) noexcept {
    Current().fog = value;
}
FogMode RenderSettings::fogMode() noexcept {
    return Current().mode;
}
void RenderSettings::SetFogMode(FogMode value) noexcept {
    Current().mode = value;
}
Color RenderSettings::fogColor() noexcept {
    return Current().fogColor;
}
void RenderSettings::SetFogColor(Color value) noexcept {
    Current().fogColor = value;
}
float RenderSettings::fogDensity() noexcept {
    return Current().density;
}
void RenderSettings::SetFogDensity(float value) noexcept {
    Current().density = value;
}
float RenderSettings::fogStartDistance() noexcept {
    return Current().start;
}
void RenderSettings::SetFogStartDistance(float value) noexcept {
    Current().start = value;
}
float RenderSettings::fogEndDistance() noexcept {
    return Current().end;
}
void RenderSettings::SetFogEndDistance(float value) noexcept {
    Current().end = value;
}
Color RenderSettings::ambientLight() noexcept {
    return Current().ambient;
}
void RenderSettings::SetAmbientLight(Color value) noexcept {
    Current().ambient = value;
}

// Assigns a fresh Settings, so the member initialisers above are the one place that holds the
// defaults.
void RenderSettings::ResetForTesting() noexcept {
    Current() = Settings{};
}

}  // namespace engine
