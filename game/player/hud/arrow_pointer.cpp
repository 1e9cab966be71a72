/*
 * Shows an arrow above a target for a limited time. SetupArrow places and resets it, StartTimer
 * starts the Bobbing routine, and that routine moves the sprite, switches to blinking and finally
 * hides the arrow. `bobbing` is the guard between them: while it runs, Setup and StartTimer leave
 * the arrow as it is, and HideArrow clears it so that both work again.
 */
#include "game/player/hud/arrow_pointer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon/camera_holder.h"

namespace {
const StaticReset kReset{"ArrowTimer", &ArrowTimer::ResetForTesting};

constexpr float kArrowScale = 15;
constexpr float kHeightAboveTarget = 1.25f;
constexpr float kClockRate = 0.5f;

float GlobalDeltaTime() {
    // Reads the stored instance directly; with no time manager the plain frame time is used.
    const TimeManager* time = TimeManager::_instance.Get();
    return time != nullptr ? time->GetDeltaTime(TimeManager::Timelines::Global) : engine::Time::deltaTime();
}

const engine::Transform* PlayerEye() {
    return CameraHolder::GetFPSCamTransform();
}
}  // namespace

float ArrowTimer::GetTime() {
    // The clock is shared, so it moves once per frame however many arrows ask. At rate 0.5, two
    // seconds of play advance it by 1.
    if (lastUpdatedFrame != engine::Time::frameCount()) {
        lastUpdatedFrame = engine::Time::frameCount();
        time += kClockRate * GlobalDeltaTime();
    }
    return time;
}

void ArrowPointer::OnConstruct() {
    tr = engine::Ref<engine::Transform>(transform());
}

void ArrowPointer::PhysicsStep() {
    if (const engine::Transform* eye = PlayerEye()) transform().LookAt(eye->position());
}

void ArrowPointer::SetupArrow(engine::Transform& value) {
    target = &value;
    Setup();
}

void ArrowPointer::Setup() {
    if (bobbing && !bobbing.IsDone()) return;
    phase = ArrowPhase::Hidden;
    hidden = false;
    if (AlphaPulse* pulse = pulseRenderer.Get()) {
        pulse->SetRendererAlpha(1);
        pulse->SetRendererEnabled();
    }
    barStartScale = engine::Vector3::one() * kArrowScale;
    if (engine::Transform* sprite = arrowTr.Get()) sprite->SetLocalScale(barStartScale);
    if (const engine::Transform* above = target.Get())
        transform().SetPosition(above->position() + engine::Vector3::up() * kHeightAboveTarget);
    // Without a mission the arrow keeps the times it already had.
    if (const MissionInitializer* mission = MissionInitializer::instance.Get()) {
        baseTime = mission->thisMission.targetArrowTime;
        blinkTime = mission->thisMission.targetArrowBlinkTime;
    }
    timeElapsed = 0;
}

void ArrowPointer::StartTimer() {
    // With no time to show, the arrow is hidden at once and no routine starts.
    if (baseTime + blinkTime <= 0) {
        HideArrow();
        return;
    }
    if (bobbing && !bobbing.IsDone()) return;
    timerActive = true;
    timerRunning = true;
    gameObject().SetActive(true);
    phase = ArrowPhase::Normal;
    bobbing = StartRoutine(Bobbing());
    if (const engine::Transform* enemy = transform().parent())
        engine::Log("[ArrowPointer] target arrow over " + enemy->gameObject().name());
}

void ArrowPointer::HideArrow() {
    timerActive = false;
    timerRunning = false;
    hidden = true;
    if (AlphaPulse* pulse = pulseRenderer.Get()) pulse->Disable();
    StopAllRoutines();
    phase = ArrowPhase::Hidden;
    bobbing = {};
}

void ArrowPointer::StartBlinkPhase() {
    phase = ArrowPhase::Blinking;
    if (AlphaPulse* pulse = pulseRenderer.Get()) pulse->StartAnim(true, false, 0.3f, 0.1f, 0.3f, 1);
}

float ArrowPointer::GetDistanceToPlayer() const {
    const engine::Transform* eye = PlayerEye();
    return eye != nullptr ? engine::Vector3::Distance(transform().position(), eye->position()) : 0.0f;
}

// Far arrows bob further, so the bobbing stays visible on screen.
engine::Routine ArrowPointer::Bobbing() {
    const engine::Transform* sprite = arrowTr.Get();
    // The resting height is taken once; adding each offset to the current height instead would
    // make the sprite drift.
    const float baseY = sprite != nullptr ? sprite->localPosition().y : 0.0f;
    while (gameObject().activeInHierarchy()) {
        const float dt = GlobalDeltaTime();
        if (timerActive) {
            // With a base time of 5 and a blink time of 3, blinking starts once 5 has passed and
            // the arrow goes once 8 has. Testing for the end first gives even a blink time of 0
            // one frame of blinking.
            if (phase == ArrowPhase::Blinking && timeElapsed > baseTime + blinkTime) {
                HideArrow();
                // HideArrow has just stopped this routine and dropped its handle, so it must not
                // move the sprite again.
                co_return;
            }
            if (phase == ArrowPhase::Normal && timeElapsed > baseTime) StartBlinkPhase();
            timeElapsed += dt;
        }
        if (engine::Transform* s = arrowTr.Get()) {
            engine::Vector3 p = s->localPosition();
            // Up to 10 units away the reach is 1, at 50 it is 5, and from 200 on it stays at 20. A
            // missing camera counts as distance 0 and gives 1.
            const float reach = std::clamp(GetDistanceToPlayer() / 10, 1.0f, 20.0f);
            p.y = baseY + maxOscilate * reach * oscilateCurve.Evaluate(ArrowTimer::GetTime());
            s->SetLocalPosition(p);
        }
        co_await engine::NextFrame{};
    }
}
