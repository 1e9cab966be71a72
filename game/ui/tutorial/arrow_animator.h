#pragma once
// The pointing arrow of a hint bubble: waits, turns towards its direction,
// slides in along it onto its target (following a moving target), then bobs
// or drags until it is hidden. The set-up record is handed over by value.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"

class ArrowAnimator final : public engine::Component {
public:  // records
    enum class Direction { Left = 0, Top = 1, Right = 2, Bottom = 3 };
    enum class ArrowAnimType { None = 0, Oscilate = 1, Drag = 2 };
    enum class DragAnimPhase { FadeIn = 0, Move = 1, FadeOut = 2, Break = 3 };

    struct ArrowSetup {
        // A shown arrow that slides in over `animTime` seconds and then bobs;
        // callers set `holderEndPos` and `targetTR` themselves.
        ArrowSetup(Direction direction, float animTime, float maxOscilate, bool arrowInAnimated, float delay);
        // An arrow that is not shown, whatever the argument.
        explicit ArrowSetup(bool valid);

        bool valid = false;
        engine::Vector3 holderEndPos{};  // added to the target's world position
        Direction direction = Direction::Bottom;
        float slideAnimTime = 0;  // seconds
        float maxOscilate = 0;
        float delay = 0;  // seconds before the arrow shows
        bool arrowInAnimated = false;
        ArrowAnimType animType = ArrowAnimType::None;
        engine::Ref<engine::Transform> targetTR;
        float animTime = 2.0f;  // seconds per bob
    };

public:  // engine callbacks
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Show(const ArrowSetup& value);
    void Hide();
    void StopArrowAnim();
    engine::Routine HideC();

public:  // motions, started by their type's name
    engine::Routine Oscilate();
    engine::Routine Drag();

public:  // queries
    [[nodiscard]] bool IsShowing() const noexcept {
        return static_cast<bool>(showRoutine) && !showRoutine.IsDone();
    }
    [[nodiscard]] static engine::Vector3 DirectionVector(Direction direction) noexcept;

public:  // authored
    engine::Ref<engine::Transform> arrowTr;
    engine::AnimationCurve oscilateCurve;
    engine::AnimationCurve showCurve;
    engine::Ref<engine::SpriteRenderer> arrowSR;

public:  // state
    float maxOscilate = 0;
    bool isAnimating = false;
    engine::Routine showRoutine;
    ArrowAnimType animationType = ArrowAnimType::None;
    ArrowSetup setup{false};

private:
    engine::Routine ShowRoutine(Direction direction, float slideTime, float oscilate, float delay,
                                engine::Vector3 holderEndPos, bool inAnimated);
    void Place(Direction direction, engine::Vector3 holderEndPos, float t);
    void SetArrowAlpha(float alpha);
    void SetArrowLocalY(float y);
    [[nodiscard]] bool ObjectActive() const;
};
