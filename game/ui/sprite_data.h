#pragma once
// One placed sprite of a popup layout or a map-page mode button: the
// picture, where it sits and how large it is, and whether it shows.

#include <memory>

#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class SpriteData {
public:
    SpriteData() = default;
    // Enabled, with the renderer's sprite, local position and local scale.
    explicit SpriteData(const engine::SpriteRenderer& renderer);
    SpriteData(std::shared_ptr<engine::Sprite> sprite, engine::Vector3 position, engine::Vector3 scale);

public:                                                      // applying
    void SetSprite(engine::SpriteRenderer& renderer) const;  // also turns the renderer on
    void SetSpriteWithoutActivate(engine::SpriteRenderer& renderer) const;

public:  // the record
    bool enabled = false;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Vector3 position{};
    engine::Vector3 scale{};
};

class SpriteRendererExtensions {
public:
    // Places and sizes the renderer; its sprite and enabled state are left alone.
    static void SetData(engine::SpriteRenderer& renderer, const SpriteData& data);

    SpriteRendererExtensions() = delete;
};
