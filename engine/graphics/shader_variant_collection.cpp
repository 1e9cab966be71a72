/*
 * Keeps a list of shader and keyword pairs without duplicates, plus a warm flag that a newly added
 * variant clears. Adding searches the whole list through SameAs, so filling it takes quadratic
 * time.
 */
#include "engine/graphics/shader_variant_collection.h"

#include <algorithm>
#include <set>

namespace engine {

bool ShaderVariant::SameAs(const ShaderVariant& other) const {
    if (shader != other.shader) return false;
    // Sets drop order and repeats, so A, B, A equals B, A.
    const std::set<std::string> mine(keywords.begin(), keywords.end());
    const std::set<std::string> theirs(other.keywords.begin(), other.keywords.end());
    return mine == theirs;
}

bool ShaderVariantCollection::Add(ShaderVariant variant) {
    if (Contains(variant)) return false;
    variants.push_back(std::move(variant));
    // A new variant has not been prepared yet.
    warmed = false;
    return true;
}

bool ShaderVariantCollection::Contains(const ShaderVariant& variant) const {
    return std::any_of(variants.begin(), variants.end(),
                       [&](const ShaderVariant& held) { return held.SameAs(variant); });
}

int ShaderVariantCollection::shaderCount() const {
    std::set<const Shader*> shaders;
    // Shaders are told apart by address; variants with a null shader together count as one.
    for (const ShaderVariant& variant : variants) shaders.insert(variant.shader.get());
    return static_cast<int>(shaders.size());
}

void ShaderVariantCollection::WarmUp() noexcept {
    warmed = true;
    ++warmUps;
}

}  // namespace engine
