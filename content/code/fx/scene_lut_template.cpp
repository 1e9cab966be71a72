// The mission scenes' colour grading: "SceneLUT" with a look for each of the
// eleven situation set-ups. Each look is the identity table graded by a
// tint, a contrast and a saturation, made once and shared. The eleven tables
// (5.5 MB of pixels) and the identity table are made on a worker thread
// while the start-up runs, so the map's build does not make them.

#include <algorithm>
#include <array>
#include <memory>

#include "content/code/content_registration.h"
#include "content/code/made_on_a_worker.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/fx/scene_lut.h"

namespace content {
namespace {

using LUTSystem::LutBlendSetup;
using LUTSystem::SceneLUT;

struct Look {
    const char* name;
    engine::Color tint;
    float contrast;
    float saturation;
    float animTime;  // seconds of the blend towards it
};

std::shared_ptr<engine::Texture> GradedLut(const Look& look) {
    auto lut = std::make_shared<engine::Texture2D>(SceneLUT::kLutWidth, SceneLUT::kLutHeight,
                                                   engine::TextureFormat::RGB24, false, true);
    lut->name = look.name;
    std::vector<engine::Color> pixels(static_cast<size_t>(SceneLUT::kLutWidth * SceneLUT::kLutHeight));
    for (int g = 0; g < 32; ++g) {
        for (int b = 0; b < 32; ++b) {
            for (int r = 0; r < 32; ++r) {
                const float in[3] = {static_cast<float>(r) / 31, static_cast<float>(g) / 31,
                                     static_cast<float>(b) / 31};
                const float grey = 0.299f * in[0] + 0.587f * in[1] + 0.114f * in[2];
                const float tint[3] = {look.tint.r, look.tint.g, look.tint.b};
                float out[3];
                for (int c = 0; c < 3; ++c) {
                    const float saturated = grey + (in[c] - grey) * look.saturation;
                    out[c] = std::clamp(((saturated - 0.5f) * look.contrast + 0.5f) * tint[c], 0.0f, 1.0f);
                }
                pixels[static_cast<size_t>(g * SceneLUT::kLutWidth + 32 * b + r)] = {out[0], out[1], out[2],
                                                                                     1};
            }
        }
    }
    lut->SetPixels(std::move(pixels));
    return lut;
}

LutBlendSetup Setup(const Look& look) {
    return {GradedLut(look), engine::AnimationCurve::EaseInOut(0, 0, 1, 1), look.animTime};
}

const Look kLooks[] = {
    {"LutDefault", {1, 1, 1, 1}, 1.0f, 1.0f, 0.3f},
    {"LutKillCam", {1.05f, 0.95f, 0.85f, 1}, 1.2f, 0.7f, 0.5f},
    {"LutZooming", {0.95f, 1, 1.05f, 1}, 1.05f, 0.9f, 0.25f},
    {"LutZoomed", {0.9f, 1.05f, 0.95f, 1}, 1.1f, 0.85f, 0.3f},
    {"LutShoot", {1.15f, 1.05f, 0.9f, 1}, 1.3f, 1.1f, 0.15f},
    {"LutCustomsShoot", {1.2f, 0.9f, 0.9f, 1}, 1.3f, 1.2f, 0.15f},
    {"LutQTE", {1.1f, 0.85f, 0.8f, 1}, 1.25f, 0.6f, 0.4f},
    {"LutQTEPart1Success", {1, 1.05f, 1, 1}, 1.1f, 1.1f, 0.3f},
    {"LutQTEFail", {0.8f, 0.8f, 0.9f, 1}, 1.2f, 0.4f, 0.5f},
    {"LutQTEDeath", {0.9f, 0.6f, 0.6f, 1}, 1.4f, 0.2f, 0.8f},
    {"LutQTEPart2Success", {1.05f, 1.05f, 0.95f, 1}, 1.15f, 1.2f, 0.4f},
};
constexpr size_t kLookCount = std::size(kLooks);

using Setups = std::array<LutBlendSetup, kLookCount>;

Setups MakeSetups() {
    // The identity table every scene's grading falls back on is made here
    // too, so that no map's first frame makes it.
    static_cast<void>(SceneLUT::IdentityLut());
    Setups setups;
    for (size_t i = 0; i < kLookCount; ++i) setups[i] = Setup(kLooks[i]);
    return setups;
}

void BuildSceneLut(engine::GameObject& root) {
    const Setups& setups = MadeOnAWorker<Setups, &MakeSetups>().get();
    root.SetActive(false);
    auto& scene = root.AddComponent<SceneLUT>();
    scene.defaultLutSettings = setups[0];
    scene.killCamPart1LutSettings = setups[1];
    scene.blurCamLutSettings = setups[2];
    scene.zoomedLutSettings = setups[3];
    scene.shootLutSettings = setups[4];
    scene.customsShootLutSettings = setups[5];
    scene.qteLutSettings = setups[6];
    scene.qtePart1SuccessLutSettings = setups[7];
    scene.qteFailLutSettings = setups[8];
    scene.qteDeathLutSettings = setups[9];
    scene.qtePart2SuccessLutSettings = setups[10];
    root.SetActive(true);
}

void RegisterSceneLutTemplate() {
    static_cast<void>(MadeOnAWorker<Setups, &MakeSetups>());
    engine::Resources::RegisterTemplate("SceneLUT", &BuildSceneLut);
}

const ContentRegistration kSceneLut{"scene_lut", &RegisterSceneLutTemplate};

}  // namespace
}  // namespace content
