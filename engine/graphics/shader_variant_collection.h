#pragma once
// A list of shader variants to prepare ahead of their first use. Nothing is
// compiled: warming up marks the collection warm (and counts the calls), which
// is what a loader that warms each collection once reads back.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Shader;

struct ShaderVariant {
    std::shared_ptr<Shader> shader;
    std::vector<std::string> keywords;  // in the order given; the order does not matter for equality

    [[nodiscard]] bool SameAs(const ShaderVariant& other) const;
};

class ShaderVariantCollection {
public:
    ShaderVariantCollection() = default;
    explicit ShaderVariantCollection(std::string collectionName) : name(std::move(collectionName)) {}

public:  // contents
    // False when the collection already holds that variant.
    bool Add(ShaderVariant variant);
    [[nodiscard]] bool Contains(const ShaderVariant& variant) const;
    [[nodiscard]] int variantCount() const noexcept { return static_cast<int>(variants.size()); }
    // Distinct shaders among the variants.
    [[nodiscard]] int shaderCount() const;

public:  // warm-up
    void WarmUp() noexcept;
    [[nodiscard]] bool isWarmedUp() const noexcept { return warmed; }
    [[nodiscard]] int WarmUpCount() const noexcept { return warmUps; }

public:  // identity, recorded
    std::string name;

private:
    std::vector<ShaderVariant> variants;
    bool warmed = false;
    int warmUps = 0;
};

}  // namespace engine
