/*
 * Plays, skips and resets one bonus row. TryAnim stores the outcome and the gold share before it
 * starts the clip, because the clip's events read them later: AnimPercentage either starts the
 * fail look or the count-up, and AnimEnded marks the clip as over. Two flags, one for the clip and
 * one for the count-up, keep TryAnim waiting until both are down. ForceEndValue and Reset cut in
 * from outside, stop the count-up and write the labels themselves.
 */
#include "game/menus/bonus.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/data/string_label.h"
#include "game/menus/bonus_fail.h"
#include "game/ui/widgets/animation_helper.h"

namespace {

constexpr std::string_view kBackgroundColor = "_NoMaskColor";

// Halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void Bonus::DeclareMethods(engine::MethodTable& table) const {
    table.Add("AnimPercentage", &Bonus::AnimPercentage);
    table.Add("AnimEnded", &Bonus::AnimEnded);
}

// A share of 0.25 on 10 gold is 2.5 and pays 2; without a modificator the share is 0 and so is the
// gold.
int Bonus::AmountOf(int amount) const {
    return RoundHalfEven(bonusVal() * static_cast<float>(amount));
}

void Bonus::Reset() {
    if (AnimationHelper* helper = animHelper.Get()) helper->SampleAnim(kClipName, 0);
    if (percentC) StopRoutine(percentC);
    // With both flags down, a TryAnim still waiting on this row ends too.
    isAnimating = false;
    isAnimatingPercent = false;
    bonusAmount = 0;
    if (BonusFail* look = failLook.Get()) look->Reset();
    SetBonusText(0);
    if (StringLabel* label = bonusLabel.Get()) label->UpdateText("0");
}

void Bonus::SetBonusText(int percent) {
    if (StringLabel* label = bonusValue.Get())
        label->RefreshWithParams("other_bonus_percent", {std::to_string(percent)});
}

engine::Routine Bonus::TryAnim(bool bonusCollected, int amount, engine::Color color) {
    collected = bonusCollected;
    bonusAmount = AmountOf(amount);
    SetBackground(color);
    // Raised before the clip starts: the branch without a clip calls AnimEnded at once, and
    // raising the flag after that would leave the wait below without an end.
    isAnimating = true;
    AnimationHelper* helper = animHelper.Get();
    if (helper != nullptr && isActiveAndEnabled()) {
        helper->TryPlayAnim(kClipName);
    } else {
        // A row without its clip plays its two moments at once.
        AnimPercentage();
        AnimEnded();
    }
    // The wait can outlive the row, so its condition tests this reference before it reads the
    // flags; a destroyed row ends the wait.
    const engine::Ref<Bonus> self(this);
    // Made before it is awaited: a capturing lambda inside the awaited expression is destroyed twice.
    engine::WaitWhile playing([self] { return self && (self->isAnimating || self->isAnimatingPercent); });
    co_await playing;
}

void Bonus::AnimPercentage() {
    // A lost row never raises isAnimatingPercent, so TryAnim waits for its clip alone and not for
    // the fail look.
    if (!collected) {
        if (BonusFail* look = failLook.Get()) look->StartFailAnim();
        return;
    }
    isAnimatingPercent = true;
    if (isActiveAndEnabled()) {
        // Kept so that Reset and ForceEndValue can stop the count before it overwrites their
        // figures.
        percentC = StartRoutine(SetPercentage());
    } else {
        ShowFinal();
    }
}

void Bonus::AnimEnded() {
    isAnimating = false;
}

engine::Routine Bonus::SetPercentage() {
    const engine::Ref<Bonus> self(this);
    // t is the finished part of the count-up. At t = 0.5 a row of 40 gold and 15 % reports 20 gold
    // and shows 7 %, as 7.5 is truncated. The loop ends before t = 1 is shown, which is why
    // ShowFinal follows.
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / animationTime) {
        // The running gold is written only when someone listens; otherwise the gold label waits
        // for ShowFinal while the percentage still counts.
        if (onPercentAnimate) {
            const int running = RoundHalfEven(t * static_cast<float>(bonusAmount));
            if (collected) SetGold(running);
            onPercentAnimate(running, collected);
        }
        SetBonusText(static_cast<int>(t * static_cast<float>(bonusPercentage())));
        co_await engine::NextFrame{};
        // The row may have been destroyed during the frame, so no member is touched before this
        // test.
        if (!self) co_return;
    }
    ShowFinal();
}

// The count-up's last step: the final figures and the full gold reported once more.
void Bonus::ShowFinal() {
    if (collected) SetGold(bonusAmount);
    SetBonusText(bonusPercentage());
    if (onPercentAnimate) onPercentAnimate(bonusAmount, collected);
    isAnimatingPercent = false;
}

void Bonus::ForceEndValue(bool bonusCollected, engine::Color color, int endAmount) {
    // A stopped count-up never reaches ShowFinal, so the flag has to be lowered here or TryAnim
    // would go on waiting for it.
    isAnimatingPercent = false;
    collected = bonusCollected;
    if (AnimationHelper* helper = animHelper.Get()) helper->SetAnimToEnd(kClipName);
    bonusAmount = AmountOf(endAmount);
    if (percentC) StopRoutine(percentC);
    // An earned row gets both figures, a lost one 0 % and no new gold text. The listener is not
    // called on a skip; bonusAmount holds the row's share in both cases.
    if (collected) {
        SetBonusText(bonusPercentage());
        SetGold(bonusAmount);
    } else {
        SetBonusText(0);
    }
    SetBackground(color);
    if (BonusFail* look = failLook.Get()) look->ForceAnimEnd(collected);
}

void Bonus::DisableBonus(bool animatePercent) {
    // Runs with the outcome and gold already stored in the row, as neither is passed in.
    if (animatePercent) AnimPercentage();
}

void Bonus::SetBackground(engine::Color color) {
    // Remembered even when there is no renderer or material to paint.
    bgColor = color;
    engine::Renderer* background = bgRenderer.Get();
    if (background == nullptr) return;
    if (const auto material = background->material()) material->SetColor(kBackgroundColor, color);
}

void Bonus::SetGold(int value) {
    if (StringLabel* label = bonusLabel.Get())
        label->UpdateText(IntExtensions::ToStringCurrency(value, Global::numberFormat));
}
