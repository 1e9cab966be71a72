/*
 * Forwards gun code's calls to the animator, mostly through Playing, which acts as the gate. A
 * call that arrives too early is lost, not stored, so a value set before the animator is
 * initialized has to be set again.
 */
#include "game/player/weapon/base_animator.h"

engine::Animator* BaseAnimator::Playing() const noexcept {
    engine::Animator* a = animator.Get();
    return a != nullptr && a->isInitialized() ? a : nullptr;
}

void BaseAnimator::ResetState() {
    if (engine::Animator* a = Playing()) a->Rebind();
}

void BaseAnimator::ResetTrigger(int hash) {
    if (engine::Animator* a = Playing()) a->ResetTrigger(hash);
}

void BaseAnimator::ResetTrigger(std::string_view name) {
    if (engine::Animator* a = Playing()) a->ResetTrigger(name);
}

// Bypasses the gate, so a speed can be given before the controller plays.
void BaseAnimator::SetSpeed(float speed) {
    if (engine::Animator* a = animator.Get()) a->SetSpeed(speed);
}

void BaseAnimator::Play(int hash, int layer, float normalizedTime) {
    if (engine::Animator* a = Playing()) a->Play(hash, layer, normalizedTime);
}

void BaseAnimator::SetBool(int hash, bool value) {
    if (engine::Animator* a = Playing()) a->SetBool(hash, value);
}

void BaseAnimator::SetInt(int hash, int value) {
    if (engine::Animator* a = Playing()) a->SetInteger(hash, value);
}

void BaseAnimator::SetFloat(int hash, float value) {
    if (engine::Animator* a = Playing()) a->SetFloat(hash, value);
}

void BaseAnimator::SetTrigger(int hash) {
    if (engine::Animator* a = Playing()) a->SetTrigger(hash);
}

void BaseAnimator::SetTrigger(std::string_view name) {
    if (engine::Animator* a = Playing()) a->SetTrigger(name);
}

void BaseAnimator::SetState(bool state) {
    // Uses the plain reference, since an animator that is not playing could otherwise not be
    // switched on from here.
    if (engine::Animator* a = animator.Get()) a->SetEnabled(state);
}

// A reference set on the model wins; the lookup only fills an empty one.
void BaseAnimator::Reset() {
    if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}
