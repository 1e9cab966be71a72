/*
 * Drives one bounty card: its texts and progress bar, its touch and flow input, and the claim
 * sequence. Init fills the texts and medal, and UpdateData chooses between the claimed, claimable
 * and unfinished looks. A claim runs from ClaimAnimation, which credits the reward and saves the
 * marker at once, through a roll of the strip to ContinueClaim, which starts the fold tweens and
 * the shine. The end of the claimed overlay's fade calls FlashHole, whose routines flash, shake
 * and finally have the page remove the card. Two flags, claimAnimActive and itemAnimActive, hold
 * that removal back until the flash and any item bar display are over.
 */
#include "game/economy/bounty_item_element.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/bounty_items_controller.h"
#include "game/economy/reward_dispatcher.h"
#include "game/fx/sound_manager.h"
#include "game/player/input/flow_manager.h"
#include "game/player/item_bar.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/bar_mask.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/pulse.h"
#include "game/ui/widgets/roller.h"

namespace {
constexpr int kClaimedState = PrefsContainer::BountyState::kRewardClaimed;
constexpr float kTapSeconds = 0.2f;  // a release sooner than this after the touch-down is a tap
constexpr int kItemBarReports = 2;   // slid in, slid out
// Larger than the claimable bonus, so of two cards with equal base priority the one just pressed
// ranks first.
constexpr int kPressedExtraPriority = 20;
constexpr int kClaimableExtraPriority = 10;

// The claim's timings, in seconds from the end of the roll to the card.
constexpr float kFoldDelay = 0.2f;            // every tween waits this long
constexpr float kFoldSeconds = 0.5f;          // the closed block's move and turn
// Counted with the fold delay the flash starts at 0.2 + 0.54 = 0.74 s, just after the closed block
// has finished moving at 0.7 s.
constexpr float kClaimedFadeSeconds = 0.54f;  // its end flashes the hole and starts the shake
constexpr float kBlendFadeSeconds = 0.6f;
constexpr float kChamferSeconds = 0.1f;     // then the bevel goes
constexpr float kPayAfterChamfer = 0.3f;    // then the sound and the reward
constexpr float kShineStepSeconds = 0.15f;  // the shine's parameter grows by 1 in this time
constexpr float kShineEnd = 2;
constexpr float kShineProgressStart = 1.8f;
constexpr float kShineAlpha = 0.5f;
constexpr float kShakeSpeed = 20;        // the shake's interpolation factor per second and animation time
constexpr float kShakeArrival = 0.001f;  // a shake target this near is reached
const engine::Vector3 kFoldedRotation{90, 0, 0};

constexpr std::string_view kGrayscaleFactor = "_GrayscaleFactor";
constexpr std::string_view kShineProgress = "_Progress";
constexpr std::string_view kShineAlphaName = "_Alpha";

// This helper and the four below skip an empty reference, so a card that lacks one of the parts
// still runs the rest of its sequence.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}

void SetColor(const engine::Ref<engine::SpriteRenderer>& renderer, engine::Color color) {
    if (auto* target = renderer.Get()) target->color = color;
}

// Writes the alpha alone and leaves the tint as it was, which lets a fade run over any overlay
// colour.
void SetAlpha(const engine::Ref<engine::SpriteRenderer>& renderer, float alpha) {
    if (auto* target = renderer.Get()) target->color.a = alpha;
}

// Switches the renderer's whole game object, children included, not just the renderer.
void SetShown(const engine::Ref<engine::SpriteRenderer>& renderer, bool shown) {
    if (auto* target = renderer.Get()) target->gameObject().SetActive(shown);
}

void SetMaterialFloat(const engine::Ref<engine::SpriteRenderer>& renderer, std::string_view name,
                      float value) {
    if (auto* target = renderer.Get()) target->material()->SetFloat(name, value);
}
}  // namespace

// Both registrations are undone in OnDeactivated; the two methods must stay paired so that an
// inactive card gets no language or flow calls.
void BountyItemElement::OnActivated() {
    LangChangeHandler::Register(*this);
    FlowManager::RegisterItem(*this);
}

void BountyItemElement::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
    FlowManager::DeregisterItem(*this);
}

void BountyItemElement::Select() {
    Roller* strip = roller.Get();
    if (strip == nullptr || !strip->initialized) return;
    // Positions on the strip run opposite to the card order: card 3 is brought up by rolling to
    // -3. ClaimAnimation uses the same sign.
    strip->RollToPosition(-order, true, {});
    if (BasicButton* button = claimBtn.Get(); button != nullptr && button->btnEnabled) button->Select();
}

bool BountyItemElement::Accept() {
    if (!IsInteractable()) return false;
    if (BasicButton* button = claimBtn.Get()) button->Pressed();
    // The bonus stays until GetFlowPriority is asked while no popup is active, so the card keeps
    // its rank while a popup opened by the press is up.
    extraPriority = kPressedExtraPriority;
    return canDeselect;
}

bool BountyItemElement::IsInteractable() {
    // The claimed flag is set at the very start of a claim, so the card refuses flow input during
    // its animation as well as afterwards.
    return Global::inputEnabled && !claimed;
}

engine::Vector2 BountyItemElement::GetFlowPos() {
    const BasicButton* button = claimBtn.Get();
    const engine::Vector3 point =
        (button != nullptr ? button->transform() : transform()).position() + selectionOffset;
    return {point.x, point.y};
}

// Asking has a side effect: without an active popup the press bonus is used up. The value is
// computed first, so this query still includes it; a pressed claimable card of priority 5 answers
// 5 + 20 + 10 = 35, and 15 the next time.
std::int32_t BountyItemElement::GetFlowPriority() {
    const BasicButton* button = claimBtn.Get();
    const int claimable = button != nullptr && button->btnEnabled ? kClaimableExtraPriority : 0;
    const int value = priority + extraPriority + claimable;
    if (!PopupHelper::AnyPopupIsActive()) extraPriority = 0;
    return value;
}

// The strings are the names these methods are called by, so the spelling "Coliders" has to match
// on both sides.
void BountyItemElement::DeclareMethods(engine::MethodTable& table) const {
    table.Add("ClaimAnimation", &BountyItemElement::ClaimAnimation);
    table.Add("TurnOffColiders", &BountyItemElement::TurnOffColiders);
    table.Add("TurnOnColiders", &BountyItemElement::TurnOnColiders);
}

void BountyItemElement::OnClick(engine::Vector2 position) {
    if (!Global::inputEnabled) return;
    if (auto* strip = roller.Get()) {
        strip->OnClick(position);
        // Start of the tap measurement that OnRelease finishes.
        time = static_cast<float>(engine::Time::time());
    }
}

void BountyItemElement::OnTouchDrag(engine::Vector2 position) {
    if (auto* strip = roller.Get()) strip->OnTouchDrag(position);
}

void BountyItemElement::OnRelease(engine::Vector2 position) {
    if (!Global::inputEnabled) return;
    BasicButton* button = claimBtn.Get();
    auto* strip = roller.Get();
    // With no strip there is nothing to drag, so every release counts as a press.
    if (strip == nullptr) {
        if (button != nullptr) button->Pressed();
        return;
    }
    // The strip gets its release before the tap is judged, so a drag ends properly whether or not
    // the button is pressed.
    strip->OnRelease(position);
    // Time alone decides: touched at 10.00 s and released at 10.15 s is a tap, released at 10.30 s
    // is a drag, however far the finger moved.
    const bool isTap = static_cast<float>(engine::Time::time()) - time < kTapSeconds;
    if (isTap && button != nullptr && button->gameObject().activeInHierarchy() && button->btnEnabled)
        button->Pressed();
}

// The card's key has to be set by now, since the texts come from the table row found with it.
void BountyItemElement::Init(std::shared_ptr<engine::Sprite> medalSprite) {
    RefreshText();
    if (auto* medal = medalContentImage.Get()) medal->SetSprite(std::move(medalSprite));
}

void BountyItemElement::RefreshText() {
    const BountyItem* row = Row();
    // A key without a row leaves the present texts untouched.
    if (row == nullptr) return;
    if (auto* name = itemNameText.Get()) name->RefreshWithId("achiev_" + std::to_string(row->nameID));
    // Shows Quantity() and not the raw column, so a row with quantity 0 reads as a goal of 1, in
    // line with the progress label.
    if (auto* text = description.Get())
        text->RefreshWithParams("achievDesc_" + row->descriptionID, {std::to_string(Quantity())});
    if (auto* reward = rewardQuant.Get())
        reward->RefreshWithIcon(
            "shopDescriptionText_3_" + TextIconManager::GetDescriptionIconTag(row->rewardID),
            {std::to_string(row->rewardQuantity)});
    SetProgress();
}

// Progress beyond the goal is capped in the text: 7 of 5 shows "5/5", while 3 of 5 shows "3/5".
// Once the bounty is claimed a full label is left as it is.
void BountyItemElement::SetProgress() {
    auto* label = progress.Get();
    if (label == nullptr) return;
    const int p = Progress();
    const int q = Quantity();
    if (p < q) {
        label->UpdateText(std::to_string(p) + "/" + std::to_string(q));
    } else if (!claimed && !IsClaimedSaved()) {
        label->UpdateText(std::to_string(q) + "/" + std::to_string(q));
    }
}

// Returns whether the reward can be claimed now; an already claimed card answers false. The look
// is rebuilt from the saved record, so the method can be called again after progress changes.
bool BountyItemElement::UpdateData() {
    SetColor(blend, transparentBlendColor);
    if (IsClaimedSaved()) {
        ShowClaimed();
        return false;
    }
    const bool isClaimable = Progress() >= Quantity();
    ShowGrayscale(1);  // in colour only once claimed
    if (auto* button = claimBtn.Get()) {
        // The button's colour and its enabled state come from the same test. Select, OnRelease and
        // GetFlowPriority read btnEnabled as their sign that a claim is possible.
        button->SetGrayscaleInstant(isClaimable ? 0.0f : 1.0f);
        button->ChangeState(isClaimable);
    }
    if (isClaimable) {
        // These two colours are the flash at strength 0, the values HoleFlashRoutine computes for
        // f = 0, so the light starts from dark.
        SetColor(HoleLight, {1, 1, 1, 0});
        SetColor(HoleLightMultiplied, {0, 0, 0, 1});
    } else {
        SetActive(bottomFrontClaimedBlock, false);
    }
    // A bounty past its quantity shows a full bar, never one that overruns.
    if (auto* bar = barMask.Get())
        bar->QuickScale(std::min(1.0f, static_cast<float>(Progress()) / static_cast<float>(Quantity())));
    SetProgress();
    return isClaimable;
}

void BountyItemElement::ShowGrayscale(float factor) const {
    SetMaterialFloat(medalImage, kGrayscaleFactor, factor);
    SetMaterialFloat(medalContentImage, kGrayscaleFactor, factor);
}

// A card claimed in an earlier visit shows its opened block and no button.
void BountyItemElement::ShowClaimed() {
    // Brings the card's own flag in line with the saved state, which blocks ClaimAnimation, flow
    // input and TurnOnColiders.
    claimed = true;
    ShowGrayscale(0);
    if (auto* button = claimBtn.Get()) button->ChangeState(false);
    SetShown(blendClaimed, false);
    SetShown(HoleLight, false);
    auto* opened = bottomFrontClaimedBlock.Get();
    auto* closed = bottomFrontBlock.Get();
    if (opened == nullptr || closed == nullptr) return;
    opened->SetActive(true);
    // The pose is set before the change of parent below, because local values are measured from
    // the parent the block has at that moment.
    opened->transform().SetLocalRotation(engine::Quaternion::identity());
    opened->transform().SetLocalPosition({0, 0.038f, 0});
    closed->SetActive(false);
    opened->transform().SetParent(closed->transform().parent(), true);
}

// Starts the claim and does the part that counts; everything after the roll is display. The guard
// makes a second press during or after the sequence do nothing, so the reward is credited once.
void BountyItemElement::ClaimAnimation() {
    if (claimed || claimAnimActive) return;
    claimAnimActive = true;
    // The reward and the claimed marker are one change of the record, made
    // here before any animation: a save of it either pays and closes the
    // bounty or does neither. The sequence below only shows them.
    claimed = true;
    CreditBountyReward();
    PlayerData::SetBountyState(key, kClaimedState);
    if (BasicButton* button = claimBtn.Get()) {
        if (Pulse* glow = button->pulse.Get()) glow->SetEnabled(false);
    }
    if (TutorialManager::bountyStep == BountyTutStep::ClaimBounty) {
        SwrveEventsController::SendEventOnce("tutorial.triggered.bounties.bounty_claimed");
        // The step moves on before the completion is announced, so code reacting to the event
        // already sees the tutorial as finished, and a later claim skips this block.
        TutorialManager::bountyStep = BountyTutStep::BountyTutorialCompleted;
        TutorialManager::TutorialEventCompleted(TutorialEvent::CompletedFirstBounty);
        if (TutorialElementsHolder* holder = TutorialElementsHolder::instance.Get())
            holder->ResetElementTransform(holder->currentElementID);
    }
    // Raised once per claim and lowered in EndRoutine. A change that cuts the chain between the
    // two, such as dropping the fade's completion call, would leave the counter raised.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    auto* strip = roller.Get();
    if (strip == nullptr) {
        ContinueClaim();
        return;
    }
    strip->TurnOffColiders();
    // The callback holds a reference and not a bare pointer, since the card may be gone by the
    // time the roll ends; the rest is then skipped.
    strip->RollToPosition(-order, false, [self = engine::Ref<BountyItemElement>(this)] {
        if (auto* card = self.Get()) card->ContinueClaim();
    });
}

void BountyItemElement::ContinueClaim() {
    if (auto* strip = roller.Get()) strip->MoveBack(1);
    // The touch area stays off from here on: TurnOnColiders refuses a claimed card.
    if (auto* area = col.Get()) area->SetEnabled(false);
    SetActive(bottomFrontClaimedBlock, true);
    // Both overlays get the values their fades start from, because the tweens wait 0.2 s before
    // their first update.
    SetColor(blend, transparentBlendColor);
    SetColor(blendClaimed, fullBlendColor);
    StartFoldTweens();
    StartRoutine(ShineRoutine());
}

// The closed block folds down and away while the claimed overlay fades out
// (its end flashes the hole) and the card's overlay fades in (its end keeps
// the opened block when the closed one goes).
void BountyItemElement::StartFoldTweens() {
    using engine::EaseType;
    if (auto* closed = bottomFrontBlock.Get()) {
        engine::Tween::MoveTo(*closed, {{"position", blockEndPos},
                                        {"time", kFoldSeconds},
                                        {"delay", kFoldDelay},
                                        {"easetype", EaseType::easeInOutCubic},
                                        {"islocal", true}});
        engine::Tween::RotateTo(*closed, {{"rotation", kFoldedRotation},
                                          {"time", kFoldSeconds},
                                          {"delay", kFoldDelay},
                                          {"easetype", EaseType::easeInOutCubic},
                                          {"islocal", true}});
    }
    // Shared by the four callbacks below, which may fire after the card has been destroyed.
    const engine::Ref<BountyItemElement> self(this);
    // Runs from 0.2 s to 0.74 s and carries the sequence on: without its completion call there is
    // no flash, no shake and no removal of the card.
    engine::Tween::ValueTo(gameObject(), {{"from", fullBlendColor.a},
                                          {"to", 0.0f},
                                          {"time", kClaimedFadeSeconds},
                                          {"delay", kFoldDelay},
                                          {"easetype", EaseType::easeInQuart},
                                          {"onupdate",
                                           [self](float alpha) {
                                               if (auto* card = self.Get()) card->setAlphaClaimed(alpha);
                                           }},
                                          {"oncomplete", [self] {
                                               if (auto* card = self.Get()) card->FlashHole();
                                           }}});
    // Ends at 0.2 + 0.6 = 0.8 s, after the fold, so the opened block changes parent once the
    // closed one has come to rest.
    engine::Tween::ValueTo(gameObject(), {{"from", 0.0f},
                                          {"to", fullBlendColor.a},
                                          {"time", kBlendFadeSeconds},
                                          {"delay", kFoldDelay},
                                          {"easetype", EaseType::easeInOutCubic},
                                          {"onupdate",
                                           [self](float alpha) {
                                               if (auto* card = self.Get()) card->setAlpha(alpha);
                                           }},
                                          {"oncomplete", [self] {
                                               if (auto* card = self.Get()) card->HideFrontBlock();
                                           }}});
}

void BountyItemElement::setAlpha(float alpha) const {
    SetAlpha(blend, alpha);
}

void BountyItemElement::setAlphaClaimed(float alpha) const {
    SetAlpha(blendClaimed, alpha);
}

// Despite the name it deactivates nothing: it lifts the opened block to the closed block's parent,
// so the two no longer depend on each other.
void BountyItemElement::HideFrontBlock() const {
    auto* opened = bottomFrontClaimedBlock.Get();
    auto* closed = bottomFrontBlock.Get();
    if (opened != nullptr && closed != nullptr)
        opened->transform().SetParent(closed->transform().parent(), true);
}

void BountyItemElement::FlashHole() {
    if (auto* leaves = leafParticles.Get()) leaves->Play();
    // EndRoutine waits for the flag that HoleFlashRoutine clears, so these two have to be started
    // together.
    StartRoutine(HoleFlashRoutine());
    StartRoutine(ShakeRoutine());
    StartRoutine(EndRoutine());
}

// The bevel goes, the reward is paid with the claim sound, and the medal
// turns from grey to colour under a passing shine.
engine::Routine BountyItemElement::ShineRoutine() {
    co_await engine::WaitSeconds(kChamferSeconds);
    SetActive(chamfer, false);
    co_await engine::WaitSeconds(kPayAfterChamfer);
    SoundManager::PlayAchievementClaim();
    // The reward was credited in ClaimAnimation; this call just shows an item gain on the bar. It
    // comes at 0.1 + 0.3 = 0.4 s, before the flash at 0.74 s.
    ShowBountyReward();
    SetShown(shineRenderer, true);
    SetMaterialFloat(shineRenderer, kShineProgress, kShineProgressStart);
    SetMaterialFloat(shineRenderer, kShineAlphaName, kShineAlpha);
    // t goes from 0 to 2 in 2 * 0.15 = 0.3 s. Meanwhile the grey falls from 1 to 0 and the shine
    // moves from 1.8 towards -0.2; at t = 1 they stand at 0.5 and 0.8.
    for (float t = 0; t < kShineEnd; t += engine::Time::deltaTime() / kShineStepSeconds) {
        ShowGrayscale(1 - 0.5f * t);
        SetMaterialFloat(shineRenderer, kShineProgress, kShineProgressStart - t);
        co_await engine::NextFrame{};
    }
    // The loop stops at the first t of 2 or more without drawing it, so full colour is set here
    // explicitly.
    ShowGrayscale(0);
    SetShown(shineRenderer, false);
}

engine::Routine BountyItemElement::HoleFlashRoutine() {
    // The flash lasts animationTime seconds, with lightCurve giving the strength for t from 0 up
    // to 1.
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / animationTime) {
        const float f = lightCurve.Evaluate(t);
        SetColor(HoleLight, {1, 1, 1, f});
        SetColor(HoleLightMultiplied, {f, f, f, 1});
        co_await engine::NextFrame{};
    }
    // Lets EndRoutine go on. This is the one place that clears the flag, so the loop above must be
    // able to finish.
    claimAnimActive = false;
}

// Each target is a random point around where the card stood, nearer with each one.
engine::Routine BountyItemElement::ShakeRoutine() {
    originPosition = transform().position();
    // shake_decay must be above 0 or the loop would not end. An intensity of 0.3 with a decay of
    // 0.1 gives targets within about 0.3, 0.2 and 0.1 of the origin.
    for (float intensity = shake_intensity; intensity > 0; intensity -= shake_decay) {
        const engine::Vector3 target = originPosition + engine::Random::insideUnitSphere() * intensity;
        float factor = 0;
        while (engine::Vector3::Distance(transform().position(), target) > kShakeArrival) {
            // The factor adds up from frame to frame and starts again at 0 for each target, so the
            // card closes in faster and faster instead of creeping. With animationTime 1 and
            // frames of 0.02 s it is 0.4, then 0.8.
            factor += engine::Time::deltaTime() * animationTime * kShakeSpeed;
            transform().SetPosition(engine::Vector3::Lerp(transform().position(), target, factor));
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine BountyItemElement::EndRoutine() {
    // Lowered when the flash begins, before the wait, so the counter does not cover the item bar's
    // display or the removal.
    Global::DecreaseAnimationCounter();
    // Both flags must be down: the flash is over and the item bar, if used, has slid out again.
    // Removing the card earlier would cut off its own animation.
    co_await engine::WaitWhile([this] { return itemAnimActive || claimAnimActive; });
    if (auto* page = bountyItemsController.Get()) page->RemoveBountyAndRoll(order);
}

// Every reward the dispatcher knows is paid, energy included. Gold and
// diamonds count up on the top bar from here; items are shown by the shine.
void BountyItemElement::CreditBountyReward() {
    const BountyItem* row = Row();
    if (row == nullptr) return;
    RewardDispatcher::Options options;
    // The item bar is kept out of the payment because ShowBountyReward brings it up later, in time
    // with the shine.
    options.throughItemBar = false;
    RewardDispatcher::Pay(row->rewardID, row->rewardQuantity, options);
    engine::Log("[Bounties] bounty " + key +
                " claimed: " + RewardDispatcher::LogText(row->rewardID, row->rewardQuantity));
}

// An item reward waits for the item bar to slide in and out again when one is shown.
void BountyItemElement::ShowBountyReward() {
    const BountyItem* row = Row();
    // Any early return here leaves itemAnimActive false, so the card's removal then waits for the
    // flash alone.
    if (row == nullptr || row->rewardQuantity < 0 || !ItemBar::instance) return;
    const std::optional<int> item = RewardDispatcher::ItemIndex(row->rewardID);
    if (!item) return;
    // Counter, flag and subscription are in place before the bar is asked to show the gain, so a
    // report sent straight away is counted too.
    itemAnimCnt = 0;
    itemAnimActive = true;
    ItemBar::stateChanged.Add(*this, &BountyItemElement::ItemAnimEnded);
    PlayerData::ShowItemGainOnBar(*item, row->rewardQuantity);
}

void BountyItemElement::ItemAnimEnded() {
    // The first report, slid in, stops here with a count of 1; the second, slid out, reaches 2 and
    // ends the wait.
    if (++itemAnimCnt < kItemBarReports) return;
    itemAnimCnt = 0;
    itemAnimActive = false;
    // Unsubscribing keeps later movements of the bar, caused by other gains, from being counted
    // for this card.
    ItemBar::stateChanged.Remove(*this, &BountyItemElement::ItemAnimEnded);
}

void BountyItemElement::TurnOffColiders() {
    if (auto* area = col.Get()) area->SetEnabled(false);
}

void BountyItemElement::TurnOnColiders() {
    if (claimed) return;
    if (auto* area = col.Get()) area->SetEnabled(true);
}

bool BountyItemElement::IsClaimedSaved() const {
    // Reads the saved record, while the claimed member holds what this card has already shown or
    // started.
    return PlayerData::GetBountyState(key) == kClaimedState;
}

int BountyItemElement::Quantity() const {
    const BountyItem* row = Row();
    // A missing row counts as a goal of 1, which also keeps the bar's division in UpdateData away
    // from 0.
    return row == nullptr ? 1 : row->UnlockQuantity();
}

int BountyItemElement::Progress() const {
    return PlayerData::GetBountyProgress(key);
}

const BountyItem* BountyItemElement::Row() const {
    // Looked up on every use instead of being stored, so no pointer into the table is kept; it is
    // null for a key without a row, and callers check for that.
    return GameDataHolder::bounties.Find(key);
}

std::string BountyItemElement::ToString() const {
    return "[BOUNTY ITEM ELEMENT] " + TransformExtensions::GetFullPath(transform());
}
