#pragma once
// The slide-to-use item button: pressed, its main part follows the finger
// towards negative x; released at the far end (or beyond) it uses the item
// through the bound method, released short of it it springs back.

#include <array>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/core/reset_handler.h"
#include "game/player/input/game_input_key.h"
#include "game/ui/widgets/abstract_button.h"

class ItemSliderAnim;

class GameGUISlideButton final : public AbstractButton, public IReset {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnActivated() override { ResetHandler::Register(*this); }
    void OnDeactivated() override { ResetHandler::Unregister(*this); }
    void FrameUpdate() override;

public:  // IClickable
    void OnClick(engine::Vector2 touchPos) override;
    void OnTouchDrag(engine::Vector2 pos) override;
    void OnRelease(engine::Vector2 touchPos) override;

public:
    void ResetToDefault() override;
    [[nodiscard]] bool CanClick() const;
    void ShowSlider();
    void HideSlider();
    void StartUseAnim();
    void SlideInCompleted();
    void DeactivateSlider();
    void SetMainPartPosX(float x);

public:  // scene data
    engine::Ref<engine::Component> control;
    std::string methodToCall;
    GameInputKey gamePadKey{};
    engine::Ref<engine::Transform> maxDragPos;
    engine::Ref<engine::Transform> mainPartTr;
    std::array<engine::Ref<engine::GameObject>, 3> masks;
    engine::Ref<engine::GameObject> dragPart;
    engine::Ref<ItemSliderAnim> uiSliderAnim;
    std::function<void()> onTouchDown;
    std::function<void()> onRelease;

public:  // state
    bool dragEnabled = false;
    engine::Vector3 swipePos;
    engine::Vector2 lastPos;
    float xDistance = 0;
    float targetPositionAccuracy = 0;
    engine::Vector2 delta;
    float maximumPosX = 0;

private:
    void StartDrag(engine::Vector2 touchPos);
    void EndDrag();
    [[nodiscard]] static engine::Vector2 ToWorld(engine::Vector2 touch);
    void SetMask(size_t i, bool active);
};
