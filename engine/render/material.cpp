/*
 * Holds the property values of a material on top of its shader's defaults. Names are turned into
 * ids by Shader::PropertyToID, and reads go to the material's own values, into which the defaults
 * were copied when the shader was set. Texture scale and offset share one vector per texture, so
 * their setters read it before writing.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <string>

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shaderRef(std::move(shader)) {
    if (shaderRef) {
        values = shaderRef->defaults();
        name = shaderRef->name();
    }
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shaderRef = std::move(shader);
    // Without a shader there are no defaults to add; the values held so far stay.
    if (!shaderRef) return;
    // Defaults fill only what this material does not hold yet.
    ShaderValues merged = shaderRef->defaults();
    // The material's values are merged over the defaults and win where both have an id.
    merged.Merge(values);
    values = std::move(merged);
}

int Material::renderQueue() const noexcept {
    // Any negative override counts as unset; 2000 is the fallback when there is no shader either.
    if (queueOverride >= 0) return queueOverride;
    return shaderRef ? shaderRef->renderQueue() : 2000;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    return values.FindTexture(id).value_or(nullptr);
}

Vector4 Material::TextureST(std::string_view name) const {
    const int id = Shader::PropertyToID(std::string(name) + "_ST");
    // Scale 1 and offset 0 until set, so giving only an offset first does not shrink the texture
    // to nothing.
    return values.FindVector(id).value_or(Vector4{1, 1, 0, 0});
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    const Vector4 st = TextureST(name);
    // Carries the scale over: with scale (2, 2), an offset of (0.5, 0) stores (2, 2, 0.5, 0).
    values.SetVector(Shader::PropertyToID(std::string(name) + "_ST"), {st.x, st.y, offset.x, offset.y});
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.z, st.w};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    const Vector4 st = TextureST(name);
    values.SetVector(Shader::PropertyToID(std::string(name) + "_ST"), {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.x, st.y};
}

bool Material::HasProperty(int id) const noexcept {
    return values.Has(id) || (shaderRef && shaderRef->HasProperty(id));
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Values that only this material holds remain; shared ids take the other's value.
    values.Merge(other.values);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Kept free of duplicates, so enabling twice still needs just one disable.
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

int Material::MainColorId() {
    // Looked up on the first call and kept for later ones.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTextureId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

}  // namespace engine
