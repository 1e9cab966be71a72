/*
 * Plays clips and keeps account of the end events they owe. Play first settles what the previous
 * clip still owed, then starts the new one and notes in endPending which end events it carries.
 * Either the clip's own event or SettleCutShortClip then calls the matching handler, which clears
 * its flag and does the counter work. The delayed forms end in the same Play, whereas the posing
 * methods drive the player directly and record nothing as owed.
 */
#include "game/ui/widgets/animation_helper.h"

#include <utility>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/ui/popup_helper.h"

namespace {
// The order is that of EndEvent, because the same index picks the name here and the flag in
// endPending.
constexpr std::array<const char*, 3> kEndEventNames = {"AnimationEnded", "PopupAnimationInEnded",
                                                       "PopupAnimationOutEnded"};
}  // namespace

// ---- engine callbacks ----

void AnimationHelper::OnDeactivated() {
    SettleCutShortClip();
}

void AnimationHelper::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add(kEndEventNames[0], &AnimationHelper::AnimationEnded);
    table.Add(kEndEventNames[1], &AnimationHelper::PopupAnimationInEnded);
    table.Add(kEndEventNames[2], &AnimationHelper::PopupAnimationOutEnded);
}

// ---- playing ----

void AnimationHelper::SetAnims(std::string_view inName, std::string_view outName) {
    animationInName = inName;
    animationOutName = outName;
}

void AnimationHelper::TryPlayAnim(std::string_view animName) {
    Play(animName);
}

void AnimationHelper::Stop() {
    if (auto* player = anim.Get()) player->Stop();
    SettleCutShortClip();
}

engine::Routine AnimationHelper::PlayInAnim(float delay) {
    return DelayedPlay(this, animationInName, delay, false);
}

engine::Routine AnimationHelper::PlayOutAnim(float delay) {
    return DelayedPlay(this, animationOutName, delay, false);
}

engine::Routine AnimationHelper::PlayAnimationDelayed(std::string_view animName, float delay) {
    // The name is copied because the routine may resume long after the caller's characters are
    // gone.
    return DelayedPlay(this, std::string(animName), delay, false);
}

engine::Routine AnimationHelper::PlayAnimationDelayedSafe(std::string_view animName, float delay) {
    return DelayedPlay(this, std::string(animName), delay, true);
}

// The helper may be gone by the time the wait is over.
engine::Routine AnimationHelper::DelayedPlay(engine::Ref<AnimationHelper> self, std::string animName,
                                             float delay, bool waitForMenu) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // Looked at after the delay, so menu animations that began during it are waited for as well.
    if (waitForMenu) co_await engine::WaitUntil([] { return Global::animationCounter() < 1; });
    if (auto* helper = self.Get()) helper->Play(animName);
}

// The end events the new clip carries are owed until it reaches them.
void AnimationHelper::Play(std::string_view animName) {
    auto* player = anim.Get();
    if (player == nullptr) return;
    // Has to come before the flags are rewritten below, or the old clip's owed events would be
    // lost and its counter would stay up. It also means a clip that fails to start leaves the old
    // one settled.
    SettleCutShortClip();
    if (!player->Play(animName)) return;
    const engine::SharedClip clip = player->GetClip(animName);
    if (clip == nullptr) return;
    // Overwrites all the flags: a clip carrying just PopupAnimationInEnded leaves them false,
    // true, false.
    for (size_t i = 0; i < endPending.size(); ++i)
        endPending[i] = clip->FindEvent(kEndEventNames[i]) != nullptr;
}

// ---- posing ----

void AnimationHelper::SetAnimToEnd(std::string_view animName) {
    auto* player = anim.Get();
    if (player == nullptr) return;
    engine::AnimationState* state = player->State(animName);
    if (state == nullptr) return;
    // With a looping mode, a time equal to the length could wrap round to the first frame.
    state->SetWrapMode(engine::WrapMode::Once);
    state->SetTime(state->length());
    // A player that is already running is not switched to this clip.
    if (!player->isPlaying()) player->Play(animName);
    // Applies the pose at once instead of at the next animation update, so the player can be
    // stopped straight after.
    player->Sample();
    player->Stop();
}

void AnimationHelper::SampleAnim(std::string_view animName, float time) {
    auto* player = anim.Get();
    if (player == nullptr) return;
    engine::AnimationState* state = player->State(animName);
    if (state == nullptr) return;
    state->SetWrapMode(engine::WrapMode::Once);
    state->SetTime(time);
    player->Play();
    player->Sample();
    player->Stop();
}

// ---- clip events ----

void AnimationHelper::AnimationEnded() {
    // Cleared before the callback runs: if that calls Play or Stop, settling would otherwise raise
    // this same event again and lower the counter twice.
    endPending[static_cast<size_t>(EndEvent::Menu)] = false;
    // The Ingame page leaves the menu counter alone, but the callback below is still called.
    if (Global::ActivePage() != Global::MenuPages::Ingame && canDecreaseAnimCnt) {
        Global::DecreaseAnimationCounter(std::to_string(engine::Time::time()) + "  " + FullPath());
    }
    if (onAnimEnded) {
        const std::function<void()> heard = onAnimEnded;  // the callback may clear or replace itself
        heard();
    }
}

void AnimationHelper::PopupAnimationInEnded() {
    endPending[static_cast<size_t>(EndEvent::PopupIn)] = false;
    if (canDecreaseAnimCnt) PopupHelper::DecreaseAnimationCounter("PopupAnimationInEnded " + FullPath());
}

void AnimationHelper::PopupAnimationOutEnded() {
    endPending[static_cast<size_t>(EndEvent::PopupOut)] = false;
    if (canDecreaseAnimCnt) PopupHelper::DecreaseAnimationCounter("PopupAnimationOutEnded " + FullPath());
    // Happens even when canDecreaseAnimCnt is off; the in event has no counterpart that sets the
    // flag.
    isActive = false;
}

// With nothing owed this does nothing, so Stop followed by deactivation does not count an end
// twice.
void AnimationHelper::SettleCutShortClip() {
    for (int i = 0; i < kEndEvents; ++i) {
        if (endPending[static_cast<size_t>(i)]) Raise(static_cast<EndEvent>(i));
    }
}

// Uses the same handlers as the clip's events, so a cut-short clip has the same effects as one
// that played out, callback included.
void AnimationHelper::Raise(EndEvent event) {
    switch (event) {
        case EndEvent::Menu:
            AnimationEnded();
            break;
        case EndEvent::PopupIn:
            PopupAnimationInEnded();
            break;
        case EndEvent::PopupOut:
            PopupAnimationOutEnded();
            break;
    }
}

std::string AnimationHelper::FullPath() const {
    return TransformExtensions::GetFullPath(transform());
}
