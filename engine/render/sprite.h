#pragma once
// A rectangle of a texture drawn as a quad. Held by std::shared_ptr<Sprite>.
// `rect` and `pivot` are in texture pixels (the pivot from the rect's
// bottom-left corner); pixelsPerUnit turns pixels into local units.

#include <memory>
#include <string>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
public:
    // The pivot is given normalised in the rect ((0.5, 0.5) is the centre), as
    // sprites are made in code.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                                        Vector2 pivot, float pixelsPerUnit = 100.0f);

public:  // queries
    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const noexcept { return textureRef; }
    [[nodiscard]] Rect rect() const noexcept { return pixelRect; }
    [[nodiscard]] Vector2 pivot() const noexcept { return pivotPixels; }
    [[nodiscard]] float pixelsPerUnit() const noexcept { return unitPixels; }
    // The quad in local units, the pivot at the origin, zero depth.
    [[nodiscard]] Bounds bounds() const noexcept;

public:
    std::string name;

private:
    std::shared_ptr<Texture2D> textureRef;
    Rect pixelRect;
    Vector2 pivotPixels;
    float unitPixels = 100.0f;
};

}  // namespace engine
