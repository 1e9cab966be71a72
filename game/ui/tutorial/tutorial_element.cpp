/*
 * Runs the life of one hint bubble, from set-up through its in-clip and arrow to its out-clip.
 * SetupElement stores the page, clips, delays and arrow and starts Show; later page changes arrive
 * through MenuPageChanged, which starts Show or Hide again. Both are routines that wait between
 * steps, so the shared flags `animating` and `hiding` tell them, and AnimationEnded, what is under
 * way.
 */
#include "game/ui/tutorial/tutorial_element.h"

#include "engine/core/time.h"
#include "game/core/routine_manager.h"
#include "game/core/time_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"

namespace {

constexpr float kPageChangeShowDelay = 0.25f;  // seconds, lets the page's own slide start first

}  // namespace

void TutorialElement::OnActivated() {
    // Removing first keeps a single subscription even if the object is activated twice without a
    // deactivation between.
    Global::onMenuPageChanged.Remove(*this, &TutorialElement::MenuPageChanged);
    Global::onMenuPageChanged.Add(*this, &TutorialElement::MenuPageChanged);
}

void TutorialElement::OnDeactivated() {
    Global::onMenuPageChanged.Remove(*this, &TutorialElement::MenuPageChanged);
}

void TutorialElement::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    // The clips find the method by this string, so it has to match the name stored in them.
    table.Add("AnimationEnded", &TutorialElement::AnimationEnded);
}

void TutorialElement::SetupElement(engine::Vector3 position, Global::MenuPages page,
                                   const ArrowAnimator::ArrowSetup& setup, std::string_view clipIn,
                                   std::string_view clipOut, float inDelay, float outDelay) {
    active = true;
    assignedPage = page;
    arrowSetup = setup;
    // Without a target the arrow points at the bubble itself.
    if (!arrowSetup.targetTR) {
        if (auto* floating = floatingElement.Get()) arrowSetup.targetTR = &floating->transform();
    }
    ResetElement();
    // An old routine left waiting would wake up and act with the new clip names and delays.
    StopShowAndHide();
    transform().SetLocalPosition(position);
    inAnimationName = clipIn;
    outAnimationName = clipOut;
    animInDelay = inDelay;
    animOutDelay = outDelay;
    // An inactive object cannot run the routine, so the body and arrow are put in place directly,
    // without the in-clip.
    if (gameObject().activeInHierarchy()) {
        StartShow(0);
        return;
    }
    PutBodyAtRest(true);
    ShowArrow();
}

void TutorialElement::ResetElement() {
    if (animating) {
        Global::DecreaseAnimationCounter();
        hiding = false;
        animating = false;
        if (auto* player = _animation.Get()) player->Stop();
    }
    if (auto* effect = alphaEffect.Get()) {
        // A fade still pending from the last hint would otherwise fade out the new one.
        if (effectRoutine) RoutineManager::Instance().StopC(effectRoutine);
        effectRoutine = {};
        effect->SetParams(false, false, 1.0f, 0, 0, 1);
        effect->SetRendererAlpha(1);
        effect->SetRendererEnabled();
    }
}

void TutorialElement::ResetPosition() {
    if (auto* pointer = arrow.Get()) {
        pointer->transform().SetLocalPosition({0, 0, 1});
        pointer->gameObject().SetActive(false);
    }
}

void TutorialElement::ResetParent() {
    TutorialElementsHolder* current = TutorialElementsHolder::Instance();
    if (current) transform().SetParent(&current->transform(), false);
    // Takes the bubble out of page changes until SetupElement turns this on again.
    active = false;
    if (current) current->HideCurrentElement();
}

void TutorialElement::UpdateText(std::string_view textId) {
    if (auto* text = label.Get()) text->RefreshWithId(textId);
}

void TutorialElement::UpdateLabelText(const StringData& text) {
    if (auto* shown = label.Get()) shown->UpdateTextAndSize(text);
}

// Without an in-clip the body appears at once, whatever `delay` and the open page are. With one,
// the page is checked after the wait, because it may have changed meanwhile.
engine::Routine TutorialElement::Show(float delay) {
    if (!HasClip(inAnimationName)) {
        PutBodyAtRest(true);
        co_await engine::WaitSeconds(arrowSetup.delay);
    } else {
        co_await engine::WaitSeconds(delay);
        // A bubble of another page waits for its page to open.
        if (Global::ActivePage() != assignedPage || animating) co_return;
        // Set before the in-delay, so that another Show or a Hide that comes during the wait gives
        // up instead of starting a second clip.
        animating = true;
        co_await engine::WaitSeconds(animInDelay);
        PutBodyAtRest(true);
        PlayClip(inAnimationName);
        co_await engine::WaitSeconds(arrowSetup.delay);
    }
    co_await engine::NextFrame{};
    ShowArrow();
}

engine::Routine TutorialElement::Hide() {
    if (auto* pointer = arrow.Get()) pointer->Hide();
    if (HasClip(outAnimationName)) {
        if (animating) co_return;  // a clip of this bubble runs; its end decides
        animating = true;
        // Tells AnimationEnded that this end is the out-clip's, so that `onHide` runs then.
        hiding = true;
        co_await engine::WaitSeconds(animOutDelay);
        PlayClip(outAnimationName);
        co_return;
    }
    if (TutorialElementsHolder* current = TutorialElementsHolder::Instance()) {
        // SetElementIngame may have hung the bubble on another object; this brings it back under
        // the holder.
        transform().SetParent(&current->transform(), false);
    }
    PutBodyAtRest(false);
}

// Stops the earlier show first, so that two never run side by side. On an inactive object it only
// clears the handle.
void TutorialElement::StartShow(float delay) {
    if (showRoutine) StopRoutine(showRoutine);
    showRoutine = isActiveAndEnabled() ? StartRoutine(Show(delay)) : engine::Routine{};
}

void TutorialElement::StartHide() {
    if (hideRoutine) StopRoutine(hideRoutine);
    hideRoutine = isActiveAndEnabled() ? StartRoutine(Hide()) : engine::Routine{};
}

void TutorialElement::StopShowAndHide() {
    if (showRoutine) StopRoutine(showRoutine);
    if (hideRoutine) StopRoutine(hideRoutine);
    showRoutine = {};
    hideRoutine = {};
}

// The hint for GoToWeaponMenu has an in-delay of 0.4, so when its page opens the clip starts after
// 0.25 + 0.4 = 0.65 seconds. On any other page a bubble whose body is already off is left alone.
void TutorialElement::MenuPageChanged() {
    if (!active || GameStatusHolder::gameStatus != GameStatus::Menu) return;
    if (Global::ActivePage() == assignedPage) {
        ResetElement();
        StartShow(kPageChangeShowDelay);
    } else if (BodyActive()) {
        StartHide();
    }
}

void TutorialElement::AnimationEnded() {
    // In-mission bubbles never touch the menu's animation counter.
    if (Global::ActivePage() == Global::MenuPages::Ingame) return;
    Global::DecreaseAnimationCounter("Tut Element AnimationEnded");
    animating = false;
    if (hiding && onHide) {
        // The action is moved out and the member cleared before the call, so it runs once and may
        // itself set a new `onHide` without losing it.
        auto action = std::move(onHide);
        onHide = nullptr;
        action();
    }
    hiding = false;
}

void TutorialElement::DelayedFadeOut(float delay) {
    // The bubble may be gone when the timer fires, so the callback holds a Ref and checks it
    // rather than using `this`.
    const engine::Ref<TutorialElement> self = this;
    effectRoutine = TimeManager::InvokeDelayed(
        TimeManager::Timelines::Global,
        [self] {
            if (auto* element = self.Get()) element->FadeOut();
        },
        delay);
}

void TutorialElement::FadeOut() {
    auto* effect = alphaEffect.Get();
    if (!effect) return;
    effect->SetParams(false, false, 1.0f, 0, 0, 1);
    effect->ForceFadeOut();
}

bool TutorialElement::BodyActive() const {
    const engine::GameObject* body = holder.Get();
    return body && body->activeInHierarchy();
}

void TutorialElement::ShowArrow() {
    ArrowAnimator* pointer = arrow.Get();
    if (!pointer) return;
    if (arrowSetup.valid) {
        pointer->Show(arrowSetup);
    } else {
        pointer->gameObject().SetActive(false);
    }
}

// A clip that does not start would never end, so it must not hold the counter
// up (buttons refuse taps while it is 1 or more).
void TutorialElement::PlayClip(const std::string& name) {
    engine::Animation* player = _animation.Get();
    if (!player || !player->GetClip(name)) {
        // Left on, this flag would make each later Show with a clip give up.
        animating = false;
        hiding = false;
        return;
    }
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    player->Play(name);
}

// Tells only that a player and a clip name are set; PlayClip checks that the player really has the
// clip.
bool TutorialElement::HasClip(const std::string& name) const {
    return _animation && !name.empty();
}

void TutorialElement::PutBodyAtRest(bool on) {
    engine::GameObject* body = holder.Get();
    if (!body) return;
    body->transform().SetLocalPosition(engine::Vector3::zero());
    body->SetActive(on);
}
