#pragma once
// A horizontal knob dragged by finger or moved by the gamepad stick,
// reporting its position (local x, clamped to [s1, s2]) to listeners.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_delegate.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/widgets/abstract_button.h"

class BasicSlider : public AbstractButton, public AuthoredFlowItem {
public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;

public:  // touch
    // Moves the knob to the finger without telling listeners.
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;
    void OnRelease(engine::Vector2 position) override;  // the click sound

public:           // commands
    void Init();  // once; later calls return at once
    void SetStartPosition(float newX);
    void DragEfect(bool dragMode);
    virtual void Pressed();  // toggles the focus manager's drag mode

public:  // gamepad focus
    void Select() override { DragEfect(FlowManagerDragMode()); }
    void Deselect() override { DragEfect(FlowManagerDragMode()); }
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override;
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    void Drag(engine::Vector3 direction) override;
    [[nodiscard]] std::string ToString() const override;

public:                                // references and tuning
    engine::Ref<engine::Transform> t;  // the knob
    float lastPos = 0;                 // the knob's x as the last touch, drag or caller left it
    engine::Vector3 sliderPos{};
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> sliderCenter;
    float s1 = -0.2f;
    float s2 = 0.47f;
    float speed = 0.5f;  // knob units per world unit of finger travel
    EventExtensions::EventDelegate<float> onChange;
    engine::Vector3 selectionOffset{};
    float dragSpeed = 0.01f;  // knob units per unit of stick input per step
    engine::Ref<engine::SpriteRenderer> rend;
    bool initialized = false;

protected:
    // The world x of the touch (through the camera) minus `from`, times speed, clamped.
    [[nodiscard]] float KnobPositionOf(engine::Vector2 position, float fromWorldX) const;
    [[nodiscard]] float Clamped(float x) const;
    [[nodiscard]] static bool FlowManagerDragMode();
};
