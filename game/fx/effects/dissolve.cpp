/*
 * Dissolves objects by lowering `sliceAmount` with time and writing the power derived from it to
 * their materials until an end value is passed. Dissolve does this in a routine over a renderer's
 * whole material list, while the click and scene-load components step a single material each frame
 * through StepPower. The routine calls SetUp before its loop, and the click component calls it on
 * release, before the first step.
 */
#include "game/fx/effects/dissolve.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/random.h"

namespace {

constexpr const char* kPower = "_DissolvePower";
// The click dissolve ends at this threshold, the scene-load one further on.
constexpr float kClickEnd = 0.2f;
constexpr float kSceneLoadEnd = -0.5f;

// One step of the threshold on the renderer's material; false once it has
// passed `end`.
bool StepPower(engine::Component& owner, float& sliceAmount, float dissolveSpeed, float end) {
    sliceAmount -= engine::Time::deltaTime() * dissolveSpeed;
    engine::Renderer* renderer = owner.GetComponent<engine::Renderer>();
    // A missing renderer or material counts as finished, so the caller clears its flag and stops
    // trying.
    if (renderer == nullptr) return false;
    const std::shared_ptr<engine::Material> material = renderer->material();
    if (!material) return false;
    material->SetFloat(kPower, DissolveShader::Power(sliceAmount));
    // The power is written before the test, so the first value below `end` stays on the material:
    // 0.19 ends a click dissolve, while a scene-load one goes on.
    return material->GetFloat(kPower) >= end;
}

}  // namespace

namespace DissolveShader {

void SetUp(engine::Material& material, const std::shared_ptr<engine::Shader>& shader,
           const std::shared_ptr<engine::Texture>& pattern, engine::Color emissionColor) {
    material.SetShader(shader);
    material.SetColor("_DissolveEmissionColor", emissionColor);
    material.SetFloat("_DissolveEmissionThickness", -0.05f);
    material.SetTexture("_DissolveTex", pattern);
    // A random shift per axis keeps materials with the same pattern from dissolving alike.
    material.SetTextureOffset("_DissolveTex",
                              {engine::Random::Range(1.0f, 10.0f), engine::Random::Range(1.0f, 10.0f)});
}

}  // namespace DissolveShader

engine::Routine Dissolve::DissolveC() {
    engine::Renderer* target = renderer.Get();
    if (target == nullptr) co_return;
    // Taken once, so SetUp and every later step work on the same materials.
    std::vector<std::shared_ptr<engine::Material>> materials = target->materials();
    for (const std::shared_ptr<engine::Material>& material : materials) {
        if (material)
            DissolveShader::SetUp(*material, dissolveShader, dissolvePattern, dissolveEmissionColor);
    }
    float power = 0;
    // An empty list never reaches the wait inside, so the loop condition ends it after one pass.
    do {
        // Lowered once per pass, so all materials of a pass get the same power.
        sliceAmount -= engine::Time::deltaTime() * dissolveSpeed;
        power = DissolveShader::Power(sliceAmount);
        // One material a frame, so a pass over three materials takes three frames.
        for (const std::shared_ptr<engine::Material>& material : materials) {
            if (material) material->SetFloat(kPower, power);
            co_await engine::NextFrame{};
        }
    } while (power >= 0.2f && !materials.empty());
}

void DissolveOnClick::FrameUpdate() {
    if (mouseOver && engine::Input::GetMouseButtonUp(0)) {
        if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) {
            if (const std::shared_ptr<engine::Material> material = renderer->material()) {
                DissolveShader::SetUp(*material, dissolveShader, dissolvePattern, dissolveEmissionColor);
            }
        }
        // Set even when no material was found; the step below then clears it in the same frame.
        dissolve = true;
    }
    if (dissolve && !StepPower(*this, sliceAmount, dissolveSpeed, kClickEnd)) dissolve = false;
}

void DissolveOnSceneLoad::FrameUpdate() {
    // Once the flag is down the step is skipped, and the material keeps its last power.
    if (dissolve && !StepPower(*this, sliceAmount, dissolveSpeed, kSceneLoadEnd)) dissolve = false;
}
