/*
 * Gives the fades in AlphaPulse something to read and write. Activation calls Reset, which fetches
 * the components before a fade can start; after that the sprite and text pulses change a colour's
 * alpha directly, while the mesh pulse goes through a material or the property block. Float
 * properties share one path for all three: fill the block once, change it, hand it to the
 * renderer.
 */
#include "game/ui/widgets/alpha_pulse_renderers.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

// ---- shared ----

void AlphaPulseOfRenderer::SetRendererDisabled() {
    if (auto* renderer = BlockRenderer()) renderer->SetEnabled(false);
}

void AlphaPulseOfRenderer::SetRendererEnabled() {
    auto* renderer = BlockRenderer();
    if (renderer != nullptr && !renderer->enabled()) renderer->SetEnabled(true);
}

void AlphaPulseOfRenderer::SetFloatProperty(int id, float value) {
    // Fills the block before the change, so values the renderer already carried go back to it
    // together with the new one.
    GetPropertyBlock();
    propertyBlock.SetFloat(id, value);
    ApplyBlock(BlockRenderer());
}

void AlphaPulseOfRenderer::SetFloatProperty(std::string_view name, float value) {
    GetPropertyBlock();
    propertyBlock.SetFloat(name, value);
    ApplyBlock(BlockRenderer());
}

bool AlphaPulseOfRenderer::IsEnabled() {
    const auto* renderer = BlockRenderer();
    return renderer != nullptr && renderer->enabled();
}

float AlphaPulseOfRenderer::GetFloatProperty(std::string_view name) {
    // Answers from the local block, which after the first fill reflects what was set through this
    // pulse.
    GetPropertyBlock();
    return propertyBlock.GetFloat(name);
}

// ---- sprite ----

void AlphaPulseSpriteRenderer::Reset() {
    // The base stops the running routines before the reference is replaced. The fetched component
    // overrides an authored one.
    AlphaPulse::Reset();
    _renderer = GetComponent<engine::SpriteRenderer>();
}

float AlphaPulseSpriteRenderer::GetRendererAlpha() {
    const auto* renderer = _renderer.Get();
    return renderer != nullptr ? renderer->color.a : 0;
}

void AlphaPulseSpriteRenderer::SetRendererAlpha(float alpha) {
    if (auto* renderer = _renderer.Get()) renderer->color.a = alpha;
}

// ---- text ----

void AlphaPulseTextMesh::Reset() {
    AlphaPulse::Reset();
    // Two components share the work: the mesh renderer is switched on and off and takes the block,
    // while the text mesh holds the alpha.
    _renderer = GetComponent<engine::MeshRenderer>();
    textMesh = GetComponent<engine::TextMesh>();
}

float AlphaPulseTextMesh::GetRendererAlpha() {
    const auto* text = textMesh.Get();
    return text != nullptr ? text->color.a : 0;
}

void AlphaPulseTextMesh::SetRendererAlpha(float alpha) {
    if (auto* text = textMesh.Get()) text->color.a = alpha;
}

// ---- mesh ----

void AlphaPulseMeshRenderer::Reset() {
    AlphaPulse::Reset();
    meshRenderer = GetComponent<engine::MeshRenderer>();
}

// Resolves the property names to ids once. A name changed later has no effect on the alpha until
// this runs again.
void AlphaPulseMeshRenderer::InitProperties() {
    colorProp = engine::Shader::PropertyToID(colorPropertyName);
    alphaProp = engine::Shader::PropertyToID(alphaPropName);
    initProperties = true;
}

std::shared_ptr<engine::Material> AlphaPulseMeshRenderer::TargetMaterial() {
    auto* renderer = meshRenderer.Get();
    if (renderer == nullptr) return nullptr;
    return useSharedMaterials ? renderer->sharedMaterial() : renderer->material();
}

float AlphaPulseMeshRenderer::GetRendererAlpha() {
    // Covers a read that comes before OnConstruct has resolved the ids.
    if (!initProperties) InitProperties();
    // The two flags choose the target: useColorProp means the colour's alpha in a material,
    // useSharedMaterials alone means a float in the shared material, and neither means a float in
    // the property block.
    if (!useColorProp && !useSharedMaterials) {
        GetPropertyBlock();
        return propertyBlock.GetFloat(alphaProp);
    }
    const auto material = TargetMaterial();
    if (material == nullptr) return 0;
    return useColorProp ? material->GetColor(colorProp).a : material->GetFloat(alphaProp);
}

void AlphaPulseMeshRenderer::SetRendererAlpha(float alpha) {
    if (!initProperties) InitProperties();
    // Must stay the same test as in GetRendererAlpha, or a fade would start from a value kept in a
    // different place than the one it writes.
    if (!useColorProp && !useSharedMaterials) {
        GetPropertyBlock();
        propertyBlock.SetFloat(alphaProp, alpha);
        ApplyBlock(meshRenderer.Get());
        return;
    }
    const auto material = TargetMaterial();
    if (material == nullptr) return;
    if (useColorProp) {
        // Reads the whole colour first so that red, green and blue survive the write.
        engine::Color color = material->GetColor(colorProp);
        color.a = alpha;
        material->SetColor(colorProp, color);
    } else {
        material->SetFloat(alphaProp, alpha);
    }
}
