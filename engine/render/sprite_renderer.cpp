#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    // A fresh material over the built-in sprite shader, as a sprite renderer
    // added in code gets; authored ones replace it.
    static const std::shared_ptr<Material> defaultMaterial =
        std::make_shared<Material>(Shader::Find("Sprites/Default"));
    SetSharedMaterial(defaultMaterial);
}

Bounds SpriteRenderer::bounds() const {
    if (!spriteRef) return EmptyBounds();
    Bounds local = spriteRef->bounds();
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    return PlacedBounds(local);
}

}  // namespace engine
