#include "game/core/animated_scene_object.h"

#include "engine/animation/animation_state.h"
#include "game/fx/infra_vision_helper.h"

void AnimatedSceneObject::OnActivated() {
    InfraVisionHelper::Register(*this);
    membership.Join(TimeManager::Timelines::Global, *this);
}

void AnimatedSceneObject::OnDeactivated() {
    if (isQuiting) return;
    InfraVisionHelper::Unregister(*this);
    membership.Leave(*this);
}

void AnimatedSceneObject::StopTime(TimeManager::Timelines /*from*/) {
    if (engine::Animation* clips = anim.Get()) clips->Stop();
}

void AnimatedSceneObject::StartTime(TimeManager::Timelines /*from*/, float time) {
    PlayAt(time);
}

void AnimatedSceneObject::SetTime(TimeManager::Timelines /*from*/, float time) {
    PlayAt(time);
}

void AnimatedSceneObject::Setup() {
    if (!_renderer) _renderer = GetComponent<engine::Renderer>();
}

void AnimatedSceneObject::PlayAt(float speed) {
    engine::Animation* clips = anim.Get();
    if (clips == nullptr) return;
    // A clip name the player lacks is bad scene data: Play warns about it,
    // and the other followers of the timeline are still told.
    if (engine::AnimationState* state = clips->State(clipName)) state->SetSpeed(speed);
    clips->Play(clipName);
}
