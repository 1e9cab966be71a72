#pragma once
// A material: a shader plus the values and keywords it is drawn with. Held by
// std::shared_ptr and shared between renderers; a renderer's own copy comes
// from Renderer::material() (see renderer.h). Including this header gives the
// whole family: Shader, Texture, MaterialPropertyBlock.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/material_property_block.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    // Starts from the shader's default values; a null shader is allowed (the
    // engine draws such a material with its error look).
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy: same shader, values, keywords and queue, its own identity.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

public:  // the shader
    [[nodiscard]] const std::shared_ptr<Shader>& shader() const noexcept { return shaderRef; }
    // Keeps the values already set and adds the new shader's defaults for the rest.
    void SetShader(std::shared_ptr<Shader> shader);
    // The explicit queue, or the shader's when none was set (-1).
    [[nodiscard]] int renderQueue() const noexcept;
    void SetRenderQueue(int queue) noexcept { queueOverride = queue; }

public:  // the main colour "_Color" and main texture "_MainTex"
    [[nodiscard]] Color color() const { return GetColor(MainColorId()); }
    void SetColor(Color value) { SetColor(MainColorId(), value); }
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture(MainTextureId(), std::move(value)); }
    [[nodiscard]] Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 value) { SetTextureOffset("_MainTex", value); }
    [[nodiscard]] Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 value) { SetTextureScale("_MainTex", value); }

public:  // values by name or id; an unset property reads as 0, a clear colour or none
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { values.SetFloat(id, value); }
    [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    [[nodiscard]] float GetFloat(int id) const { return values.FindFloat(id).value_or(0.0f); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    [[nodiscard]] int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, Color value) { values.SetColor(id, value); }
    [[nodiscard]] Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    [[nodiscard]] Color GetColor(int id) const { return values.FindColor(id).value_or(Color::clear()); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) { values.SetVector(id, value); }
    [[nodiscard]] Vector4 GetVector(std::string_view name) const {
        return GetVector(Shader::PropertyToID(name));
    }
    [[nodiscard]] Vector4 GetVector(int id) const { return values.FindVector(id).value_or(Vector4{}); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetTexture(int id, std::shared_ptr<Texture> value) { values.SetTexture(id, std::move(value)); }
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(int id) const;
    // Offset and scale of a texture property live in its "<name>_ST" vector
    // (scale in x, y; offset in z, w); scale reads 1 until set.
    void SetTextureOffset(std::string_view name, Vector2 offset);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    [[nodiscard]] Vector2 GetTextureScale(std::string_view name) const;
    // The shader declares it, or a value was set on this material.
    [[nodiscard]] bool HasProperty(std::string_view name) const {
        return HasProperty(Shader::PropertyToID(name));
    }
    [[nodiscard]] bool HasProperty(int id) const noexcept;
    // Takes every value of `other` (not its shader or keywords).
    void CopyPropertiesFromMaterial(const Material& other);
    [[nodiscard]] const ShaderValues& Values() const noexcept { return values; }

public:  // keywords of this material
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
    [[nodiscard]] const std::vector<std::string>& shaderKeywords() const noexcept { return keywords; }

public:  // identity, recorded
    std::string name;
    int hideFlags = 0;  // HideFlags bits

private:
    [[nodiscard]] static int MainColorId();
    [[nodiscard]] static int MainTextureId();
    [[nodiscard]] Vector4 TextureST(std::string_view name) const;

    std::shared_ptr<Shader> shaderRef;
    ShaderValues values;
    std::vector<std::string> keywords;  // in the order enabled
    int queueOverride = -1;
};

}  // namespace engine
