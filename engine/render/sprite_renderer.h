#pragma once
// Draws a sprite tinted by `color`, mirrored by flipX / flipY (the mirror is
// about the pivot, so the box of a centred sprite does not move).

#include <memory>

#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    // Starts with the built-in "Sprites/Default" material as its shared material.
    SpriteRenderer();

public:
    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const noexcept { return spriteRef; }
    // None clears the sprite; the renderer then draws nothing.
    void SetSprite(std::shared_ptr<Sprite> value) noexcept { spriteRef = std::move(value); }
    // The sprite's box through the transform; an empty box at the position
    // when there is no sprite.
    [[nodiscard]] Bounds bounds() const override;

public:  // recorded
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

private:
    std::shared_ptr<Sprite> spriteRef;
};

}  // namespace engine
