/*
 * Shows the player's rank, experience, energy, gold and diamonds and animates changes to them.
 * Shop code reaches the count-ups through two ShopController hooks set in OnConstruct. StartCount
 * runs a named tween that writes the label step by step, while the call that changes PlayerData
 * follows at once, so the current fields can trail the saved values during a count. Each count
 * pairs a start sound with an end sound. The mini bar counts diamonds on its own, and RankAnim
 * passes a call by name on to Swap.
 */
#include "game/menus/top_bar_controller.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/animation/animation.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/economy/energy_manager.h"
#include "game/economy/shop_controller.h"
#include "game/fx/sound_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/popup_helper.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "game/ui/widgets/basic_button.h"

namespace {

const StaticReset kReset{"TopBarController", &TopBarController::ResetForTesting};
const StaticReset kMiniReset{"MiniTopBar", [] { MiniTopBar::instance.Reset(); }};

// Both counts run on the same game object; separate names let one be stopped while the other goes
// on.
constexpr const char* kGoldTween = "GoldAnim";
constexpr const char* kDiamondTween = "DiamondAnim";
constexpr float kDiamondCountSeconds = 1.5f;
constexpr float kShortCountFactor = 0.3f;
constexpr int kGoldStep = 50;     // gold from which a count-up takes the whole time
constexpr int kDiamondStep = 30;  // the same for diamonds
constexpr float kLightUpSeconds = 0.1f;
constexpr float kPulseSeconds = 0.4f;
constexpr float kPulseStart = 0.1f;

// Only two durations: the integer quotient, clamped, is either 0.3 or 1.
float CountFactor(int amount, int step) noexcept {
    // The division is on integers: 49 gold by 50 is 0 and is raised to 0.3, 50 gives 1, and 120
    // gives 2, cut to 1. A spent amount is negative, so its quotient is zero or less and it takes
    // the short time.
    return std::clamp(static_cast<float>(amount / step), kShortCountFactor, 1.0f);
}

std::string Currency(int value) {
    return IntExtensions::ToStringCurrency(value, Global::numberFormat);
}

float EnergyFraction() {
    // Both values are cast before dividing; an integer quotient would make 3 of 5 energy 0 instead
    // of 0.6.
    return static_cast<float>(PlayerData::energy()) / static_cast<float>(Global::maximumEnergy());
}

}  // namespace

// ---- engine callbacks ----

void TopBarController::OnConstruct() {
    // The bar constructed last owns the instance and both shop hooks. Subscribing here and not in
    // OnActivated ties the page handler to the bar's whole life, until OnRemoved.
    instance = this;
    Global::onMenuPageChanged.Add(*this, &TopBarController::UpdateBackButton);
    // The hooks can outlive the bar. Through the Ref they find it gone and do nothing, where a
    // captured this would dangle.
    const engine::Ref<TopBarController> self(this);
    ShopController::topBarGoldChange = [self](int amount, float time, bool sendUserData, bool addToBalance) {
        if (TopBarController* bar = self.Get())
            bar->ChangeGoldBalance(amount, time, sendUserData, addToBalance);
    };
    ShopController::topBarDiamondsChange = [self](int amount, bool sendUserData, bool addToBalance) {
        if (TopBarController* bar = self.Get())
            bar->ChangeDiamondsBalance(amount, sendUserData, addToBalance);
    };
}

void TopBarController::OnRemoved() {
    Global::onMenuPageChanged.Remove(*this, &TopBarController::UpdateBackButton);
    // When another bar has taken over, the instance and the hooks belong to it and must stay set.
    if (instance.Get() != this) return;
    instance.Reset();
    ShopController::topBarGoldChange = nullptr;
    ShopController::topBarDiamondsChange = nullptr;
}

void TopBarController::OnActivated() {
    LangChangeHandler::Register(*this);
    EnergyManager::onEnergyRefill.Add(*this, &TopBarController::UpdateEnergy);
    if (GameStatusHolder::gameStatus == GameStatus::Ingame ||
        GameStatusHolder::gameStatus == GameStatus::Postgame) {
        // During and after a mission the values are put in place without a count, and the buttons
        // are then locked by the instant path.
        QuickUpdateTopBar();
        DisableTopBarQuick();
    }
}

void TopBarController::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
    EnergyManager::onEnergyRefill.Remove(*this, &TopBarController::UpdateEnergy);
}

void TopBarController::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // StartCount gives the first four names to its tweens as strings, so they must match this
    // table for the steps and the end sounds to arrive.
    table.Add("UpdateCash", &TopBarController::UpdateCash);
    table.Add("UpdateDiamonds", &TopBarController::UpdateDiamonds);
    table.Add("CashAnimCompleted", &TopBarController::CashAnimCompleted);
    table.Add("DiamondAnimCompleted", &TopBarController::DiamondAnimCompleted);
    table.Add("LightUpBar", &TopBarController::LightUpBar);
    table.Add("PulseBar", &TopBarController::PulseBar);
}

// ---- showing ----

void TopBarController::Init() {
    if (engine::Renderer* light = pulseLight.Get()) {
        light->material()->SetColor(engine::Color{0, 0, 0, 1});
        light->gameObject().SetActive(false);
    }
    if (BarMaskNew* bar = energyBar.Get()) bar->actualValue = EnergyFraction();
    if (BarMaskNew* bar = experienceBar.Get()) bar->actualValue = GetExperienceProgress();
}

float TopBarController::GetExperienceProgress() {
    return ExperienceProgress(PlayerData::prefs().xp);
}

// Measures the given experience against the saved rank: with a rank total of 1000, 500 to gain and
// an xp of 1200 the result is 0.4. It is not clamped, so 1600 gives 1.2 and an xp below the total
// gives a negative value.
float TopBarController::ExperienceProgress(int xp) {
    const PrefsContainer& record = PlayerData::prefs();
    const PlayerRank* current = GameDataHolder::playerRanks.Find(record.rank);
    // A plain rank + 1 would overflow at the largest int, which is undefined for signed values.
    const PlayerRank* next = GameDataHolder::playerRanks.Find(SaturatingAdd(record.rank, 1));
    // Without a next rank the bar reads empty, and a zero xpToGain must not reach the division.
    if (record.rank >= GameDataHolder::playerRanks.Count() || current == nullptr || next == nullptr ||
        next->xpToGain == 0)
        return 0;
    return static_cast<float>(xp - current->sumXP) / static_cast<float>(next->xpToGain);
}

void TopBarController::ShowExperience(int xp) {
    BarMaskNew* bar = experienceBar.Get();
    if (bar == nullptr) return;
    // Set aside a waiting end report: a jump of the shown value is not the end of a fill.
    std::function<void()> waiting = std::move(bar->onAnimEnded);
    // A moved-from std::function is left in an unspecified state, so it has to be cleared
    // explicitly before the jump.
    bar->onAnimEnded = nullptr;
    bar->QuickScale(ExperienceProgress(xp));
    bar->onAnimEnded = std::move(waiting);
}

void TopBarController::WriteLabels() {
    if (StringLabel* label = energy.Get()) label->UpdateText(std::to_string(PlayerData::energy()));
    if (StringLabel* label = cash.Get()) label->UpdateText(Currency(currentCash));
    if (StringLabel* label = diamonds.Get()) label->UpdateText(Currency(currentDiamonds));
}

// Jumps to the saved values without counting. When the rank label is missing, the balances and the
// energy are still taken over but nothing is drawn.
void TopBarController::QuickUpdateTopBar() {
    currentDiamonds = PlayerData::diamonds();
    currentCash = PlayerData::gold();
    if (rank.Get() != nullptr) {
        SetRankText();
        WriteLabels();
        // Compared with the energy recorded at the last update, so currentEnergy may be refreshed
        // only after this test.
        if (BarMaskNew* bar = energyBar.Get(); bar != nullptr && PlayerData::energy() != currentEnergy)
            bar->QuickScale(EnergyFraction());
        if (BarMaskNew* bar = experienceBar.Get()) bar->QuickScale(GetExperienceProgress());
    }
    currentEnergy = PlayerData::energy();
}

// Unlike the quick update, this moves the energy bar with ScaleBar and does not touch the
// experience bar, which has its own update methods.
void TopBarController::UpdateTopBar() {
    SetRankText();
    currentDiamonds = PlayerData::diamonds();
    currentCash = PlayerData::gold();
    WriteLabels();
    if (BarMaskNew* bar = energyBar.Get(); bar != nullptr && PlayerData::energy() != currentEnergy)
        bar->ScaleBar(EnergyFraction(), 0);
    currentEnergy = PlayerData::energy();
}

// Works like the quick update but leaves out the rank text and the experience bar, so a fill or a
// rank swap still to be played is not given away.
void TopBarController::RefreshPostGame() {
    currentDiamonds = PlayerData::diamonds();
    currentCash = PlayerData::gold();
    if (rank.Get() != nullptr) {
        WriteLabels();
        if (BarMaskNew* bar = energyBar.Get(); bar != nullptr && PlayerData::energy() != currentEnergy)
            bar->QuickScale(EnergyFraction());
    }
    currentEnergy = PlayerData::energy();
}

void TopBarController::SetRankText() {
    if (StringLabel* label = rank.Get())
        label->RefreshWithParams("other_level", {std::to_string(PlayerData::prefs().rank)});
}

// First half of a rank change: the new rank is written on fakeRank and the clip is played, while
// the main label keeps its old text until Swap.
void TopBarController::UpdateRankText() {
    StringLabel* label = fakeRank.Get();
    if (label == nullptr) return;
    label->RefreshWithParams("other_level", {std::to_string(PlayerData::prefs().rank)});
    if (engine::Animation* clip = rankAnimation.Get()) clip->Play("RankAnim");
}

void TopBarController::Swap() {
    const StringLabel* from = fakeRank.Get();
    StringLabel* to = rank.Get();
    if (from == nullptr || to == nullptr) return;
    // Takes the text as fakeRank shows it, along with its size, so the two labels match when they
    // change places. Without a text mesh the main label becomes empty.
    const engine::TextMesh* shown = from->GetComponent<engine::TextMesh>();
    to->UpdateTextAndSize(StringData(shown != nullptr ? shown->text : std::string(), from->GetTextSizeMod()));
}

void TopBarController::UpdateEnergy() {
    // A refill event that brings no change in energy redraws nothing and starts no sound.
    if (energy.Get() != nullptr && PlayerData::energy() != currentEnergy) {
        energy->UpdateText(std::to_string(PlayerData::energy()));
        BarMaskNew* bar = energyBar.Get();
        // If the bar already stands at the new fraction, there is no move to wait for, so neither
        // the sound nor its end report is set up.
        if (bar != nullptr && !engine::Mathf::Approximately(bar->actualValue, EnergyFraction())) {
            const engine::Ref<TopBarController> self(this);
            // Installed before the scaling starts, so the report that ends the sound is in place
            // however soon the move finishes.
            bar->onAnimEnded = [self] {
                if (TopBarController* top = self.Get()) top->EnergyBarAnimEnded();
            };
            bar->ScaleBar(EnergyFraction(), 0);
            StartCountSound();
        }
    }
    currentEnergy = PlayerData::energy();
}

// ---- count-ups ----

float TopBarController::GoldCountSeconds(int amount, float time) noexcept {
    // With a time of 2 seconds, 20 gold counts for 0.6 seconds and 75 gold for the full 2.
    return time * CountFactor(amount, kGoldStep);
}

// 29 diamonds count for 0.45 seconds, 30 or more for 1.5.
float TopBarController::DiamondCountSeconds(int amount) noexcept {
    return kDiamondCountSeconds * CountFactor(amount, kDiamondStep);
}

void TopBarController::StartCountSound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayTopBarChangeSound();
}

void TopBarController::EndCountSound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->TopBarChangeSoundEnded();
}

void TopBarController::StartCount(const CountNames& names, int shown, int balance, int amount, float seconds,
                                  bool addToBalance) {
    // A stopped tween does not reach its end handler, so the sound begun for it is ended here,
    // once for each tween stopped.
    const int stopped = engine::Tween::StopByName(gameObject(), names.tween);
    for (int i = 0; i < stopped; ++i) EndCountSound();
    // Without addToBalance the caller has changed the balance already: the count starts below it.
    const int from = addToBalance ? shown : shown - amount;
    // Take 50 more gold. With 100 shown and saved, addToBalance counts from 100 to 150. With 150
    // already shown and saved, the other case also counts from 100 to 150. If an earlier count was
    // stopped at 120 on its way to 150, adding 50 runs from 120 to 200, so the label does not
    // jump.
    const int to = addToBalance ? balance + amount : balance;
    // Leaving before StartCountSound keeps the sounds paired, since no tween will run to end one.
    if (addToBalance && from == to) return;
    StartCountSound();
    engine::Tween::ValueTo(gameObject(), {{"from", from},
                                          {"to", to},
                                          {"time", seconds},
                                          {"easetype", engine::EaseType::easeOutCirc},
                                          {"name", names.tween},
                                          {"onupdate", names.step},
                                          {"oncomplete", names.end}});
}

void TopBarController::ChangeGoldBalance(int amount, float time, bool sendUserData, bool addToBalance) {
    // The count must be set up before the balance changes below. With addToBalance the target is
    // the saved gold plus the amount, so reading the gold afterwards would count the amount twice.
    StartCount({kGoldTween, "UpdateCash", "CashAnimCompleted"}, currentCash, PlayerData::gold(), amount,
               GoldCountSeconds(amount, time), addToBalance);
    // A spent amount is passed on with its minus sign; zero goes to AddGold.
    if (amount < 0)
        PlayerData::SpendGold(amount, sendUserData, addToBalance);
    else
        PlayerData::AddGold(amount, sendUserData, addToBalance);
}

void TopBarController::ChangeDiamondsBalance(int amount, bool sendUserData, bool addToBalance) {
    // Follows the same order as gold, but the base time is fixed and not the caller's.
    StartCount({kDiamondTween, "UpdateDiamonds", "DiamondAnimCompleted"}, currentDiamonds,
               PlayerData::diamonds(), amount, DiamondCountSeconds(amount), addToBalance);
    if (amount < 0)
        PlayerData::SpendDiamonds(amount, sendUserData, addToBalance);
    else
        PlayerData::AddDiamonds(amount, sendUserData, addToBalance);
}

void TopBarController::UpdateCash(int value) {
    // Stored even when the label is not written, so a later WriteLabels or a new count starts from
    // the latest step.
    currentCash = value;
    if (StringLabel* label = cash.Get(); label != nullptr && enabled()) label->UpdateText(Currency(value));
}

void TopBarController::UpdateDiamonds(int value) {
    currentDiamonds = value;
    if (StringLabel* label = diamonds.Get(); label != nullptr && enabled())
        label->UpdateText(Currency(value));
}

void TopBarController::EnergyBarAnimEnded() {
    // Ends the sound that UpdateEnergy started along with the bar's move.
    EndCountSound();
}

void TopBarController::CashAnimCompleted() {
    EndCountSound();
}

void TopBarController::DiamondAnimCompleted() {
    EndCountSound();
}

// ---- the experience bar ----

// The bar fills from the current rank's total towards the next rank; without
// a bar or a next rank there is nothing to fill and both ends are reported at once.
BarMaskNew* TopBarController::ExperienceTarget(const std::function<void()>& onAnimEnd,
                                               const std::function<void()>& onRecursionEnded, int& rankTotal,
                                               int& toGain) {
    const int rankNo = PlayerData::prefs().rank;
    if (rankNo >= GameDataHolder::playerRanks.Count()) return nullptr;
    const PlayerRank* current = GameDataHolder::playerRanks.Find(rankNo);
    const PlayerRank* next = GameDataHolder::playerRanks.Find(rankNo + 1);
    BarMaskNew* bar = experienceBar.Get();
    if (bar == nullptr || current == nullptr || next == nullptr) {
        // Either callback may be empty, and calling an empty std::function throws.
        if (onRecursionEnded) onRecursionEnded();
        if (onAnimEnd) onAnimEnd();
        return nullptr;
    }
    // An empty callback leaves the one already on the bar in place; it does not clear it.
    if (onRecursionEnded) bar->onRecursionEnded = onRecursionEnded;
    if (onAnimEnd) bar->onAnimEnded = onAnimEnd;
    // The two outputs are written only when a bar is returned, so callers must test the pointer
    // before using them.
    rankTotal = current->sumXP;
    toGain = next->xpToGain;
    return bar;
}

void TopBarController::UpdateExperience(const std::function<void()>& onAnimEnd,
                                        const std::function<void()>& onRecursionEnded) {
    int rankTotal = 0;
    int toGain = 0;
    // The fill starts from the value the bar holds now. ExperienceTarget has already put the
    // callbacks on the bar, so they are in place when scaling begins.
    if (BarMaskNew* bar = ExperienceTarget(onAnimEnd, onRecursionEnded, rankTotal, toGain))
        bar->ScaleBarRecursion(bar->actualValue, rankTotal, toGain, 1);
}

void TopBarController::UpdateExperienceQuick(const std::function<void()>& onAnimEnd,
                                             const std::function<void()>& onRecursionEnded) {
    int rankTotal = 0;
    int toGain = 0;
    if (BarMaskNew* bar = ExperienceTarget(onAnimEnd, onRecursionEnded, rankTotal, toGain))
        bar->ScaleBarRecursionQuick(rankTotal, toGain);
}

void TopBarController::StopExpAnim() {
    if (BarMaskNew* bar = experienceBar.Get()) bar->SkipScale();
}

// ---- back button and locking ----

void TopBarController::UpdateBackBtn(bool popupActive) {
    // The button has three faces: an X for a popup, an arrow when the profile is open or another
    // page is up, and the profile icon on the bare main page. The popup face wins over the page,
    // hence the early return.
    showsPopupBack = popupActive;
    if (popupActive) {
        if (engine::GameObject* arrow = backButtonText.Get()) arrow->SetActive(false);
        if (engine::SpriteRenderer* mark = backButtonXSprite.Get()) {
            mark->SetEnabled(true);
            mark->SetSprite(xSprite);
        }
        return;
    }
    // With no menu controller the profile counts as closed, and the page alone decides.
    const MainMenuController* menu = MainMenuController::instance.Get();
    if ((menu != nullptr && menu->IsProfileVisible()) || Global::ActivePage() != Global::MenuPages::Main)
        SetBackButtonArrow();
    else
        SetBackButtonProfileIcon();
}

void TopBarController::SetBackButtonArrow() {
    if (engine::GameObject* arrow = backButtonText.Get()) arrow->SetActive(true);
    // One renderer draws both the X and the profile icon, so it is switched off for the arrow and
    // given its sprite anew for the other two faces.
    if (engine::SpriteRenderer* mark = backButtonXSprite.Get()) mark->SetEnabled(false);
}

void TopBarController::SetBackButtonProfileIcon() {
    if (engine::GameObject* arrow = backButtonText.Get()) arrow->SetActive(false);
    if (engine::SpriteRenderer* mark = backButtonXSprite.Get()) {
        mark->SetEnabled(true);
        mark->SetSprite(profileSprite);
    }
}

// The back button is not in this list because its state also depends on the open page; the callers
// handle it themselves.
void TopBarController::SetButtons(bool enabled, bool quick) {
    for (const engine::Ref<BasicButton>& button : {energyPlus, diamondPlus, goldPlus, freeGoldButton}) {
        if (BasicButton* face = button.Get()) {
            if (quick)
                face->SetButtonActiveInstant(enabled);
            else
                face->ChangeState(enabled);
        }
    }
}

// The back button stays live on the menu pages: it is how a popup there is closed.
void TopBarController::DisableTopBar() {
    isLocked = true;
    SetButtons(false, false);
    if (BasicButton* button = backBtn.Get(); button != nullptr && !Global::IsInMenu())
        button->ChangeState(false);
}

void TopBarController::DisableTopBarQuick() {
    isLocked = true;
    SetButtons(false, true);
    if (BasicButton* button = backBtn.Get(); button != nullptr && !Global::IsInMenu())
        button->SetButtonActiveInstant(false);
}

// The plus and free-gold buttons come back on every page; the back button
// is left alone on the main page, where it toggles the profile panel.
void TopBarController::EnableTopBar() {
    isLocked = false;
    SetButtons(true, false);
    if (Global::ActivePage() == Global::MenuPages::Main) return;
    if (BasicButton* button = backBtn.Get()) button->ChangeState(true);
}

// ---- light effects ----

void TopBarController::LightUpBar() {
    StartRoutine(LightRoutine(0, kLightUpSeconds, 0));
}

void TopBarController::PulseBar(float delay) {
    // The ramp starts at 0.1 of 1, so after the delay it lasts 0.9 × 0.4, about 0.36 seconds.
    StartRoutine(LightRoutine(kPulseStart, kPulseSeconds, delay));
}

engine::Routine TopBarController::LightRoutine(float from, float seconds, float delay) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    // The step depends on the frame time, so the ramp takes the same time at different frame
    // rates. With 0.02 seconds a frame and 0.1 seconds in all, f goes through about 0, 0.2, 0.4,
    // 0.6 and 0.8; the loop ends without drawing 1.
    for (float f = from; f < 1; f += engine::Time::deltaTime() / seconds) {
        // Looked up again in every pass, since the light may be removed while the routine waits
        // for a frame.
        if (engine::Renderer* light = pulseLight.Get()) {
            const float grey = f / 10;
            light->material()->SetColor(engine::Color{grey, grey, grey, 1});
        }
        co_await engine::NextFrame{};
    }
}

// ---- MiniTopBar ----

void MiniTopBar::OnActivated() {
    // Starts from the saved balance, so a bar activated again does not keep the number of an
    // earlier showing.
    UpdateDiamonds(PlayerData::diamonds());
}

void MiniTopBar::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("UpdateDiamonds", &MiniTopBar::UpdateDiamonds);
}

void MiniTopBar::UpdateDiamonds(int value) {
    if (StringLabel* label = diamonds.Get()) label->UpdateText(Currency(value));
}

void MiniTopBar::AddDiamonds(int amount, std::function<void()> onComplete, bool incAnimCnt,
                             bool addToBalance) {
    // This method raises the counter but does not lower it; a caller that passes incAnimCnt owns
    // the matching decrement. Until then, buttons that wait for the counter refuse taps.
    if (incAnimCnt) PopupHelper::SetPopupAnimationCounter(PopupHelper::popupAnimationCounter() + 1);
    // Read before the balance changes below, so the count starts from the old number: with 40
    // saved, 10 more runs from 40 to 50 in 1 second, while 11 more takes 1.5.
    const int balance = PlayerData::diamonds();
    engine::TweenOptions options{{"from", balance},
                                 {"to", balance + amount},
                                 {"time", amount < 11 ? 1.0f : 1.5f},
                                 {"easetype", engine::EaseType::easeOutCirc},
                                 {"onupdate", "UpdateDiamonds"}};
    if (onComplete) options.Set("oncomplete", std::move(onComplete));
    engine::Tween::ValueTo(gameObject(), options);
    if (amount < 0)
        PlayerData::SpendDiamonds(amount, true, addToBalance);
    else
        PlayerData::AddDiamonds(amount, true, addToBalance);
}

// ---- RankAnim ----

void RankAnim::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("SwapText", &RankAnim::SwapText);
}

void RankAnim::SwapText() {
    // Second half of the rank change that UpdateRankText begins: the main label takes over the new
    // text at this point.
    if (TopBarController* bar = topBar.Get()) bar->Swap();
}
