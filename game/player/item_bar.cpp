#include "game/player/item_bar.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/state_listener.h"

namespace {
bool PageHoldsNoLock() {
    return Global::ActivePage() == Global::MenuPages::Ingame ||
           Global::ActivePage() == Global::MenuPages::PostGame;
}
}  // namespace

// --- engine callbacks ---

void ItemBar::OnConstruct() {
    instance = engine::Ref<ItemBar>(*this);
    if (StateListener* listener = stateListener.Get()) {
        listener->onEnable.Add(*this, [this] { BarShown(true); });
        listener->onDisable.Add(*this, [this] { BarShown(false); });
    }
}

void ItemBar::OnDeactivated() {
    ReleaseHeldLocks();
}

void ItemBar::OnRemoved() {
    if (StateListener* listener = stateListener.Get()) {
        listener->onEnable.Remove(*this);
        listener->onDisable.Remove(*this);
    }
    if (instance.Get() == this) instance.Reset();
}

void ItemBar::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("AnimationEnded", &ItemBar::AnimationEnded);
}

// --- commands ---

void ItemBar::UpdateStats() {
    for (int item = 0; item < 3; ++item) {
        if (StringLabel* label = LabelOf(item)) ShowCount(*label, PlayerData::GetItem(item));
    }
}

void ItemBar::SlideIn() {
    slidingOut = false;
    ShowBar(true);
    Play("SlideInBarTop");
}

void ItemBar::SlideOut() {
    Play("SlideOutBarTop");
    slidingOut = true;
}

void ItemBar::IncreaseItemAmount(int itemID, int deltaAmount) {
    StringLabel* label = LabelOf(itemID);
    if (label == nullptr) return;
    const int count = PlayerData::GetItem(itemID);
    engine::Log("[ItemBar] item " + std::to_string(itemID) + " counts up from " +
                std::to_string(count - deltaAmount) + " to " + std::to_string(count));
    StartRoutine(IncreaseItemAnimation(engine::Ref<StringLabel>(*label), count - deltaAmount, count));
}

// The helper on the same object lowers the counter for the clip's end; the
// bar only keeps its own count of the locks it still holds, and hides its
// shown part once the slide-out is over.
void ItemBar::AnimationEnded() {
    const AnimationHelper* helper = itemBarAnimationHelper.Get();
    if (Global::ActivePage() != Global::MenuPages::Ingame && helper != nullptr &&
        helper->canDecreaseAnimCnt && heldAnimLocks > 0 && --heldAnimLocks == 0 && lockTimeout) {
        StopRoutine(lockTimeout);
        lockTimeout = {};
    }
    if (slidingOut) {
        slidingOut = false;
        ShowBar(false);
    }
}

bool ItemBar::CanSlide() const {
    const AnimationHelper* helper = itemBarAnimationHelper.Get();
    const engine::Animation* animation = helper != nullptr ? helper->anim.Get() : nullptr;
    return animation != nullptr && animation->isActiveAndEnabled() &&
           animation->State("SlideInBarTop") != nullptr;
}

void ItemBar::Reset() {
    slidingOut = false;
    ShowBar(false);
    if (engine::Animation* animation =
            itemBarAnimationHelper ? itemBarAnimationHelper->anim.Get() : nullptr) {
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
    if (lockTimeout) StopRoutine(lockTimeout);
    lockTimeout = {};
}

engine::Routine ItemBar::LockTimeout() {
    co_await engine::WaitRealSeconds(kLockTimeoutSeconds);
    lockTimeout = {};  // over: nothing to stop
    ReleaseHeldLocks();
}

void ItemBar::ResetForTesting() {
    instance.Reset();
    barVisible = false;
    stateChanged.Clear();
}

// --- private ---

StringLabel* ItemBar::LabelOf(int itemID) const {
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
    if (AnimationHelper* helper = itemBarAnimationHelper.Get()) helper->TryPlayAnim(clip);
}

void ItemBar::ShowBar(bool shown) {
    if (StateListener* listener = stateListener.Get()) listener->gameObject().SetActive(shown);
}

void ItemBar::BarShown(bool shown) {
    barVisible = shown;
    stateChanged.Fire();
}

engine::Routine ItemBar::IncreaseItemAnimation(engine::Ref<StringLabel> label, int fromValue, int toValue) {
    AnimationHelper* helper = itemBarAnimationHelper.Get();
    if (PageHoldsNoLock()) {
        if (helper != nullptr) helper->canDecreaseAnimCnt = false;
        co_await engine::WaitSeconds(kHeldPageDelaySeconds);
    } else {
        // Another menu animation first; then the count-up holds the lock until
        // the bar's next clip end releases it.
        while (Global::animationCounter() >= 1) co_await engine::NextFrame{};
        helper = itemBarAnimationHelper.Get();
        if (helper != nullptr) helper->canDecreaseAnimCnt = true;
        Global::SetAnimationCounter(Global::animationCounter() + 1);
        ++heldAnimLocks;
        // Timed from the latest lock: an earlier count-up's time-out must not
        // take the lock of a later one that is still under way.
        if (lockTimeout) StopRoutine(lockTimeout);
        lockTimeout = StartRoutine(LockTimeout());
    }
    if (label.Get() == nullptr) co_return;  // the label went while the count-up waited
    StartRoutine(Scale(label));
    engine::Tween::ValueTo(gameObject(), {{"from", static_cast<float>(fromValue)},
                                          {"to", static_cast<float>(toValue)},
                                          {"time", kCountUpSeconds},
                                          {"onupdate", [label](float value) {
                                               if (StringLabel* text = label.Get())
                                                   ShowCount(*text, static_cast<int>(std::trunc(value)));
                                           }}});
}

engine::Routine ItemBar::Scale(engine::Ref<StringLabel> label) {
    StringLabel* pulsed = label.Get();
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

// Straight onto the label's mesh: a count is no text id, and a refresh of
// the label's font and scale would undo the pulse.
void ItemBar::ShowCount(StringLabel& label, int count) {
    if (auto* mesh = label.GetComponent<engine::TextMesh>())
        mesh->text = IntExtensions::ToStringCurrency(count, Global::numberFormat);
}

static const StaticReset kReset{"ItemBar", &ItemBar::ResetForTesting};
