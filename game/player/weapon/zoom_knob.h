#pragma once
// The HUD's zoom knob: dragging it turns the zoom level while the scope is up,
// animates its two sprites and clicks once per drag; its label shows the
// zoom level ("4.00X").

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/ui/widgets/abstract_button.h"

class GunController;

class ZoomKnob final : public AbstractButton {
public:                           // engine callbacks
    void OnActivated() override;  // shows the weapon's zoom level

public:  // IClickable
    void OnClick(engine::Vector2 touchPos) override;
    // The touch router hands the knob the finger's movement since the last frame.
    void OnTouchDrag(engine::Vector2 pos) override;
    void OnRelease(engine::Vector2 touchPos) override;

public:  // commands and queries
    void SetZoomValue(float value);
    void RotateKnob(float delta);
    [[nodiscard]] bool CanClick() const;
    // The label text of a zoom level: one decimal kept, two shown, whatever the locale.
    [[nodiscard]] static std::string ZoomText(float value);

public:  // scene data
    engine::Ref<engine::SpriteRenderer> knob1, knob2;
    engine::Ref<engine::Collider2D> collider;
    std::vector<std::shared_ptr<engine::Sprite>> knob1Anims, knob2Anims;
    float animTime = 0;  // 0..100: where the knob's frame animation stands
    float animSpeed = 1;
    engine::Ref<GunController> gunHandler;
    engine::Ref<engine::TextMesh> zoomValue;
    std::function<void(float)> onValueChange;  // the tutorial listens

public:                  // state
    bool click = false;  // this drag has started the knob sound

private:
    void ShowFrame();
};
