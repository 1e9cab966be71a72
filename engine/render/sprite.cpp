/*
 * Builds sprites and measures their quads: Create turns the normalised pivot into pixels and
 * rejects a scale of zero or less, because bounds divides by it.
 */
#include "engine/render/sprite.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.0f) throw std::invalid_argument("A sprite needs a positive pixels-per-unit");
    auto sprite = std::make_shared<Sprite>();
    // Read before the move below empties `texture`.
    if (texture) sprite->name = texture->name;
    sprite->textureRef = std::move(texture);
    sprite->pixelRect = rect;
    sprite->pivotPixels = {pivot.x * rect.width, pivot.y * rect.height};
    sprite->unitPixels = pixelsPerUnit;
    return sprite;
}

Bounds Sprite::bounds() const noexcept {
    Bounds box;
    // A 200 x 100 rect with pivot (0.5, 0) at 100 pixels per unit spans (-1, 0) to (1, 1).
    const Vector3 lo{-pivotPixels.x / unitPixels, -pivotPixels.y / unitPixels, 0};
    const Vector3 hi{(pixelRect.width - pivotPixels.x) / unitPixels,
                     (pixelRect.height - pivotPixels.y) / unitPixels, 0};
    box.SetMinMax(lo, hi);
    return box;
}

}  // namespace engine
