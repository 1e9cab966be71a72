#pragma once
// The alpha pulses of one renderer each: a sprite (its colour's alpha), a text
// mesh (its text colour's alpha) and a mesh (a colour or float property of
// its material or property block). Each fetches its renderer from its own
// object when it becomes enabled.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/ui/widgets/alpha_pulse.h"

// The float-property and enable operations every renderer-backed pulse shares.
class AlphaPulseOfRenderer : public AlphaPulse {
public:
    void GetPropertyBlock() override { FillBlockOnce(BlockRenderer()); }
    void SetRendererDisabled() override;
    void SetRendererEnabled() override;
    void SetFloatProperty(int id, float value) override;
    void SetFloatProperty(std::string_view name, float value) override;
    [[nodiscard]] bool IsEnabled() override;
    [[nodiscard]] float GetFloatProperty(std::string_view name) override;

protected:
    [[nodiscard]] virtual engine::Renderer* BlockRenderer() const = 0;
};

class AlphaPulseSpriteRenderer final : public AlphaPulseOfRenderer {
public:
    void Reset() override;
    [[nodiscard]] float GetRendererAlpha() override;
    void SetRendererAlpha(float alpha) override;

    engine::Ref<engine::SpriteRenderer> _renderer;

protected:
    [[nodiscard]] engine::Renderer* BlockRenderer() const override { return _renderer.Get(); }
};

class AlphaPulseTextMesh final : public AlphaPulseOfRenderer {
public:
    void Reset() override;
    [[nodiscard]] float GetRendererAlpha() override;
    void SetRendererAlpha(float alpha) override;

    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<engine::MeshRenderer> _renderer;

protected:
    [[nodiscard]] engine::Renderer* BlockRenderer() const override { return _renderer.Get(); }
};

class AlphaPulseMeshRenderer final : public AlphaPulseOfRenderer {
public:
    void OnConstruct() override { InitProperties(); }
    void Reset() override;
    [[nodiscard]] float GetRendererAlpha() override;
    void SetRendererAlpha(float alpha) override;
    void InitProperties();

    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::string colorPropertyName = "_Color";
    std::string alphaPropName = "_Alpha";
    bool useSharedMaterials = false;
    bool useColorProp = true;
    int colorProp = 0;
    int alphaProp = 0;
    bool initProperties = false;

protected:
    [[nodiscard]] engine::Renderer* BlockRenderer() const override { return meshRenderer.Get(); }

private:
    // The material alpha is read from and written to; none without a renderer.
    [[nodiscard]] std::shared_ptr<engine::Material> TargetMaterial();
};
