/*
 * Carries a sprite's picture, local position and local scale from a renderer into a record and
 * back. None of the methods that apply a record reads its enabled flag, so a caller that cares
 * about it must test it first.
 */
#include "game/ui/sprite_data.h"

#include <utility>

#include "engine/core/transform.h"

SpriteData::SpriteData(const engine::SpriteRenderer& renderer)
    : enabled(true),
      sprite(renderer.sprite()),
      position(renderer.transform().localPosition()),
      scale(renderer.transform().localScale()) {}

SpriteData::SpriteData(std::shared_ptr<engine::Sprite> picture, engine::Vector3 at, engine::Vector3 size)
    : enabled(true), sprite(std::move(picture)), position(at), scale(size) {}

// Switches the renderer on even if the record's enabled flag is false.
void SpriteData::SetSprite(engine::SpriteRenderer& renderer) const {
    renderer.SetEnabled(true);
    SetSpriteWithoutActivate(renderer);
}

void SpriteData::SetSpriteWithoutActivate(engine::SpriteRenderer& renderer) const {
    renderer.SetSprite(sprite);
    renderer.transform().SetLocalPosition(position);
    renderer.transform().SetLocalScale(scale);
}

void SpriteRendererExtensions::SetData(engine::SpriteRenderer& renderer, const SpriteData& data) {
    renderer.transform().SetLocalScale(data.scale);
    renderer.transform().SetLocalPosition(data.position);
}
