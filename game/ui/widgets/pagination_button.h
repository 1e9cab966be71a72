#pragma once
// The page arrow of paged views: a button spaced by time (one press every
// 0.6 s) rather than disarmed, whose press darkens, shrinks and pushes it
// sideways while the menu counter holds one more count, and which turns grey
// at the first and last page.
//
// Called by name: "Colored", when an un-grey tween ends.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/widgets/basic_button.h"

class PaginationButton final : public BasicButton {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // grey state; a grey arrow refuses taps and is never re-armed by one
    [[nodiscard]] bool isGray() const noexcept { return _isGray; }
    void SetIsGray(bool value);
    void Colored();

public:  // BasicButton's slots
    [[nodiscard]] bool CanClick() override;
    void Pressed() override;
    [[nodiscard]] bool CanReArm() const noexcept override;
    // The arrow's yellow flash never re-arms it: the time rule alone does.
    [[nodiscard]] bool ReArmsAfterFlash() const noexcept override { return false; }
    [[nodiscard]] std::string ToString() const override;

public:  // routines
    engine::Routine Animation();
    engine::Routine Darken();

public:  // references, authored, and state
    engine::Ref<engine::Transform> parentTransform;
    engine::Vector3 startPos{};
    engine::Vector3 startScale{};
    engine::Ref<engine::SpriteRenderer> pagBG;
    bool isLeft = false;
    engine::AnimationCurve paginationCurve;
    float moveFactorControl = 10;  // divides the sideways travel

private:
    bool _isGray = false;
};
