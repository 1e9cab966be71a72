/*
 * Gives the property block its access by name. A name is resolved through Shader::PropertyToID,
 * the same lookup Material uses, so a block and a material agree on the id of a property. The work
 * is then left to the overloads that take an id.
 */
#include "engine/render/material_property_block.h"

#include "engine/render/shader.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
    // A texture that was not set reads as null.
    return values.FindTexture(id).value_or(nullptr);
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    // Asks only the block's own values, whereas Material::HasProperty also counts what the shader
    // declares.
    return values.Has(Shader::PropertyToID(name));
}

}  // namespace engine
