#include "game/player/item_bar.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"

namespace {
bool PageHoldsNoLock() {
    return Global::ActivePage() == Global::MenuPages::Ingame ||
           Global::ActivePage() == Global::MenuPages::PostGame;
}
}  // namespace

// --- engine callbacks ---

void ItemBar::OnConstruct() {
    instance = engine::Ref<ItemBar>(*this);
}

void ItemBar::OnActivated() {
    barVisible = true;
    stateChanged.Fire();
}

void ItemBar::OnDeactivated() {
    ReleaseHeldLocks();
    barVisible = false;
    stateChanged.Fire();
}

void ItemBar::OnRemoved() {
    if (instance.Get() == this) instance.Reset();
}

void ItemBar::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("AnimationEnded", &ItemBar::AnimationEnded);
}

// --- commands ---

void ItemBar::UpdateStats() {
    for (int item = 0; item < 3; ++item) {
        if (engine::Text* label = LabelOf(item)) ShowCount(*label, PlayerData::GetItem(item));
    }
}

void ItemBar::SlideIn() {
    Play("SlideInBarTop");
}

void ItemBar::SlideOut() {
    Play("SlideOutBarTop");
}

void ItemBar::IncreaseItemAmount(int itemID, int deltaAmount) {
    engine::Text* label = LabelOf(itemID);
    if (label == nullptr) return;
    const int count = PlayerData::GetItem(itemID);
    StartRoutine(IncreaseItemAnimation(engine::Ref<engine::Text>(*label), count - deltaAmount, count));
}

void ItemBar::AnimationEnded() {
    if (Global::ActivePage() != Global::MenuPages::Ingame && canDecreaseAnimCnt) {
        Global::DecreaseAnimationCounter();
        if (heldAnimLocks > 0) --heldAnimLocks;
    }
    if (onAnimEnded) {
        const std::function<void()> heard = onAnimEnded;  // the callback may replace itself
        heard();
    }
}

bool ItemBar::CanSlide() const {
    const engine::Animation* animation = itemBarAnimation.Get();
    return animation != nullptr && animation->isActiveAndEnabled() &&
           animation->State("SlideInBarTop") != nullptr;
}

void ItemBar::Reset() {
    if (engine::Animation* animation = itemBarAnimation.Get()) {
        animation->Stop();
        // Posed at the end of the slide-out without playing it, so no end event fires.
        if (engine::AnimationState* slideOut = animation->State("SlideOutBarTop")) {
            animation->Play("SlideOutBarTop");
            slideOut->SetTime(slideOut->length());
            animation->Sample();
            animation->Stop();
        }
    }
    StopAllRoutines();
    ReleaseHeldLocks();
    engine::Tween::Stop(gameObject());  // only the bar's own count-ups
}

// A lock the count-up took must not outlive it: a bar that goes, a reset or
// a clip end that never comes would otherwise freeze the menus.
void ItemBar::ReleaseHeldLocks() {
    for (; heldAnimLocks > 0; --heldAnimLocks) Global::DecreaseAnimationCounter();
}

engine::Routine ItemBar::LockTimeout() {
    co_await engine::WaitRealSeconds(kLockTimeoutSeconds);
    ReleaseHeldLocks();
}

void ItemBar::ResetForTesting() {
    instance.Reset();
    barVisible = false;
    stateChanged.Clear();
}

// --- private ---

engine::Text* ItemBar::LabelOf(int itemID) const {
    switch (itemID) {
        case 0:
            return recharger.Get();
        case 1:
            return stunGrenade.Get();
        case 2:
            return crystalBullet.Get();
        default:
            return nullptr;
    }
}

void ItemBar::Play(const char* clip) {
    if (engine::Animation* animation = itemBarAnimation.Get()) animation->Play(clip);
}

engine::Routine ItemBar::IncreaseItemAnimation(engine::Ref<engine::Text> label, int fromValue, int toValue) {
    if (PageHoldsNoLock()) {
        canDecreaseAnimCnt = false;
        co_await engine::WaitSeconds(kHeldPageDelaySeconds);
    } else {
        // Another menu animation first; then the count-up holds the lock until
        // the bar's next clip end releases it.
        while (Global::animationCounter() >= 1) co_await engine::NextFrame{};
        canDecreaseAnimCnt = true;
        Global::SetAnimationCounter(Global::animationCounter() + 1);
        ++heldAnimLocks;
        StartRoutine(LockTimeout());
    }
    if (label.Get() == nullptr) co_return;  // the label went while the count-up waited
    StartRoutine(Scale(label));
    engine::Tween::ValueTo(gameObject(), {{"from", static_cast<float>(fromValue)},
                                          {"to", static_cast<float>(toValue)},
                                          {"time", kCountUpSeconds},
                                          {"onupdate", [label](float value) {
                                               if (engine::Text* text = label.Get())
                                                   ShowCount(*text, static_cast<int>(std::trunc(value)));
                                           }}});
}

engine::Routine ItemBar::Scale(engine::Ref<engine::Text> label) {
    engine::Text* pulsed = label.Get();
    if (pulsed == nullptr) co_return;
    const engine::Vector3 base = pulsed->transform().localScale();
    float t = 0;
    while (t < 1) {
        pulsed->transform().SetLocalScale(base * (scaleCurve.Evaluate(t) + 1));
        co_await engine::NextFrame{};
        pulsed = label.Get();
        if (pulsed == nullptr) co_return;
        t += engine::Time::deltaTime() / kPulseSeconds;
    }
    pulsed->transform().SetLocalScale(base);
    SlideOut();
}

void ItemBar::ShowCount(engine::Text& label, int count) {
    label.text = IntExtensions::ToStringCurrency(count, Global::numberFormat);
}

static const StaticReset kReset{"ItemBar", &ItemBar::ResetForTesting};
