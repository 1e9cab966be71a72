#pragma once
// The backing curtain of the mission objective line: it spans the objective
// text and the pause button and puts the timer just below itself.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

class CurtainResize final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;  // one fit 0.9 s after the start
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:
    static void UpdateText();  // after every objective text change
    void Resize();

public:  // scene data
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::GameObject> Timer;
    engine::Ref<engine::GameObject> TimerMesh;
    engine::Ref<engine::GameObject> PauseO;
    float timerSize = 0.3f;
    float yScaleMod = 1;

public:  // state
    static inline engine::Ref<CurtainResize> Instance;
    engine::Ref<engine::Renderer> textMR;
    engine::Ref<engine::BoxCollider2D> pauseBoxCollider;
    engine::Ref<engine::SpriteRenderer> sr;
    float StartX = 0, StartY = 0, StartZ = 0;
    engine::Vector3 StartSize;

    static void ResetForTesting() noexcept { Instance = {}; }
};
