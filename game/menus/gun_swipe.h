#pragma once
// The invisible touch area over the gun page: a quick horizontal swipe steps
// to the next or previous gun, a quick tap equips the shown one.

#include <string>

#include "engine/core/ref.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/widgets/abstract_button.h"

class GunSelectionController;

class GunSwipe final : public AbstractButton, public AuthoredFlowItem {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // touches, in screen pixels
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 /*position*/) override {}
    void OnRelease(engine::Vector2 position) override;
    [[nodiscard]] bool CanClick() const;
    void Pressed();

public:  // gamepad focus
    void Select() override {}
    void Deselect() override {}
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override;
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    void Drag(engine::Vector3 /*direction*/) override {}
    [[nodiscard]] std::string ToString() const override;

public:                                           // settings and state
    static constexpr float kSwipeSeconds = 0.3f;  // a release this late or later does nothing
    static constexpr float kSwipePixels = 100;    // travel above this is a swipe

    float swipeStart = 0;  // engine time of the touch-down
    float startX = 0;
    engine::Ref<GunSelectionController> gunSelectionController;
};
