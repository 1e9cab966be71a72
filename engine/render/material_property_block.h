#pragma once
// Per-renderer overrides of material values, applied on top of the renderer's
// materials without copying them: a renderer keeps a copy of the block it was
// given, and GetPropertyBlock copies it back out. An empty block clears the
// renderer's overrides.

#include <memory>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/shader_values.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
public:  // commands
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { values.SetFloat(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { values.SetColor(id, value); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value) { values.SetVector(id, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetTexture(int id, std::shared_ptr<Texture> value) { values.SetTexture(id, std::move(value)); }
    void Clear() noexcept { values.Clear(); }

public:  // queries; an unset property reads as 0, a clear colour or none
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] float GetFloat(int id) const { return values.FindFloat(id).value_or(0.0f); }
    [[nodiscard]] int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    [[nodiscard]] Color GetColor(std::string_view name) const;
    [[nodiscard]] Color GetColor(int id) const { return values.FindColor(id).value_or(Color::clear()); }
    [[nodiscard]] Vector4 GetVector(std::string_view name) const;
    [[nodiscard]] Vector4 GetVector(int id) const { return values.FindVector(id).value_or(Vector4{}); }
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(int id) const;
    [[nodiscard]] bool HasProperty(std::string_view name) const;
    [[nodiscard]] bool isEmpty() const noexcept { return values.empty(); }
    [[nodiscard]] const ShaderValues& Values() const noexcept { return values; }

private:
    ShaderValues values;
};

}  // namespace engine
