#pragma once
// The crossed-out look of a lost bonus row: the row darkens to a black veil
// of alpha 0.65 over 0.5 s while two strokes draw across it, the right one at
// once and the left one 0.15 s later, each over 0.2 s. The row's clips call
// these operations; the page never does.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

class GUIElement;

class BonusFail final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands, bound to the row's clips
    void Reset();
    void StartFailAnim();
    void ForceAnimEnd(bool isGained);

public:                                       // authored
    engine::Ref<engine::MeshRenderer> blend;  // optional
    engine::Ref<engine::SpriteRenderer> rightSlash;
    engine::Ref<engine::SpriteRenderer> leftSlash;
    engine::Ref<GUIElement> icon;  // optional

public:  // state: the running routines, none when idle
    engine::Routine fade;
    engine::Routine rSlash;
    engine::Routine lSlash;

    static constexpr float kEndAlpha = 0.65f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kStrokeSeconds = 0.2f;
    static constexpr float kLeftStrokeDelaySeconds = 0.15f;
    static constexpr float kIconAlpha = 0.4f;

private:
    engine::Routine Stroke(engine::Ref<engine::SpriteRenderer> renderer, float time, engine::Routine* handle,
                           float delay);
    engine::Routine Fade(float endAlpha, float time);
    void StopAll();
    void SetBlend(float alpha);
    static void SetProgress(engine::SpriteRenderer* renderer, float progress);
};
