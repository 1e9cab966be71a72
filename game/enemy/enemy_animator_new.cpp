/*
 * Forwards parameters, triggers and state changes to the model's animator, and skips the call when
 * there is none. A time scale set before the animator is initialized is held and tried again each
 * frame until it can be written. The root-motion delta is stored at its callback and read later by
 * DeltaPosition and Velocity2D2. Death and hit calls turn the signed shot angle into a trigger
 * name.
 */
#include "game/enemy/enemy_animator_new.h"

#include <cmath>

#include "engine/core/time.h"

void EnemyAnimatorNew::OnRootMotion() {
    if (const engine::Animator* model = animator.Get()) dist = model->deltaPosition();
}

// The value is kept even without an animator, so Speed() returns the last request, not what the
// animator holds.
void EnemyAnimatorNew::SetSpeed(float value) {
    speed = value;
    if (engine::Animator* model = animator.Get()) model->SetFloat("Speed", value);
}

void EnemyAnimatorNew::FrameUpdate() {
    if (pendingTimeScale) SetAnimatorSpeed(*pendingTimeScale);
}

void EnemyAnimatorNew::SetAnimatorSpeed(float newSpeed) {
    engine::Animator* model = animator.Get();
    if (model == nullptr) return;
    if (!model->isInitialized()) {
        pendingTimeScale = newSpeed;
        return;
    }
    // Dropping the waiting value on each successful write keeps FrameUpdate from later replacing a
    // newer scale with an older one.
    pendingTimeScale.reset();
    model->SetFloat("TimeScale", newSpeed);
}

void EnemyAnimatorNew::SetTrigger(std::string_view triggerName) {
    if (engine::Animator* model = animator.Get()) model->SetTrigger(triggerName);
}

void EnemyAnimatorNew::ResetTrigger(std::string_view triggerName) {
    if (engine::Animator* model = animator.Get()) model->ResetTrigger(triggerName);
}

void EnemyAnimatorNew::SetBool(std::string_view parameterName, bool value) {
    if (engine::Animator* model = animator.Get()) model->SetBool(parameterName, value);
}

void EnemyAnimatorNew::ResetAnimator() {
    if (engine::Animator* model = animator.Get()) model->Rebind();
}

void EnemyAnimatorNew::PlayAnimAtTime(std::string_view stateName, float normalizedTime, int layer) {
    PlayAnimAtTime(engine::Animator::StringToHash(stateName), normalizedTime, layer);
}

void EnemyAnimatorNew::PlayAnimAtTime(int stateHash, float normalizedTime, int layer) {
    if (engine::Animator* model = animator.Get()) model->Play(stateHash, layer, normalizedTime);
}

float EnemyAnimatorNew::GetCurrentAnimatorTime(int layer) const {
    const engine::Animator* model = animator.Get();
    if (!model || !model->isInitialized()) return 0;
    return model->GetCurrentAnimatorStateInfo(layer).normalizedTime;
}

void EnemyAnimatorNew::PlayDeathAnimation(float shotAngle, bool isZombie, Point::DeathSide availableSide) {
    SetBool("Dead", true);
    if (isZombie) {
        // Zombies ignore the available side: an angle of -20 has the absolute value 20 and picks
        // DeadFront, while 35 or -90 picks DeadGeneric.
        SetTrigger(std::abs(shotAngle) < 35 ? "DeadFront" : "DeadGeneric");
        return;
    }
    switch (availableSide) {
        case Point::DeathSide::Both:
            // The angle decides only when both sides are available: 0 or 40 picks DieLeft, -40
            // picks DieRight.
            SetTrigger(shotAngle >= 0 ? "DieLeft" : "DieRight");
            break;
        case Point::DeathSide::Left:
            SetTrigger("DieLeft");
            break;
        case Point::DeathSide::Right:
            SetTrigger("DieRight");
            break;
    }
}

void EnemyAnimatorNew::OnHit(float shotAngle) {
    SetTrigger(shotAngle >= 0 ? "OnHitL" : "OnHitR");
}

float EnemyAnimatorNew::Velocity2D() const {
    const engine::Animator* model = animator.Get();
    if (!model) return 0;
    const engine::Vector3 v = model->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Ground speed from the stored root-motion delta, where Velocity2D asks the animator for its own
// velocity. A delta of (0.3, 1, 0.4) over 0.02 s gives 0.5 / 0.02 = 25, the height being ignored.
// A frame of zero length returns 0 instead of dividing by it.
float EnemyAnimatorNew::Velocity2D2() const {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return 0;
    return std::sqrt(dist.x * dist.x + dist.z * dist.z) / dt;
}
