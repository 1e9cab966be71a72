#pragma once
// A small set of shader property values keyed by property id: the storage of
// materials, property blocks and the global shader state. Colours and vectors
// share one slot kind (a colour is read back as its vector and the other way
// round); ints are kept as floats, as the shading language has no ints.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace engine {

class Texture;

class ShaderValues {
public:  // commands
    void SetFloat(int id, float value);
    void SetVector(int id, Vector4 value);
    void SetColor(int id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetTexture(int id, std::shared_ptr<Texture> value);
    void Clear() noexcept { entries.clear(); }
    // Copies every value of `other`, overwriting those already set here.
    void Merge(const ShaderValues& other);

public:  // queries; nothing when the property holds no value of that kind
    [[nodiscard]] std::optional<float> FindFloat(int id) const noexcept;
    [[nodiscard]] std::optional<Vector4> FindVector(int id) const noexcept;
    [[nodiscard]] std::optional<Color> FindColor(int id) const noexcept;
    [[nodiscard]] std::optional<std::shared_ptr<Texture>> FindTexture(int id) const;
    [[nodiscard]] bool Has(int id) const noexcept;
    [[nodiscard]] bool empty() const noexcept { return entries.empty(); }
    [[nodiscard]] size_t size() const noexcept { return entries.size(); }

private:
    enum class Kind { Float, Vector, Texture };
    struct Entry {
        int id;
        Kind kind;
        Vector4 value;  // a float in x
        std::shared_ptr<Texture> texture;
    };
    [[nodiscard]] const Entry* Find(int id, Kind kind) const noexcept;
    Entry& Slot(int id, Kind kind);

    // A handful of properties per material: a flat list beats a map here.
    std::vector<Entry> entries;
};

}  // namespace engine
