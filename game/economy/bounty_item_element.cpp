#include "game/economy/bounty_item_element.h"

#include <vector>

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/bounty_items_controller.h"
#include "game/economy/reward_dispatcher.h"
#include "game/player/item_bar.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/roller.h"

namespace {
constexpr int kClaimedState = PrefsContainer::BountyState::kRewardClaimed;
constexpr float kTapSeconds = 0.2f;           // a release sooner than this after the touch-down is a tap
constexpr float kPaySeconds = 0.4f;           // from the roll's end: the bevel, then the claim sound
constexpr float kClaimedMarkSeconds = 0.74f;  // from the roll's end: the tween delay and the overlay fade
constexpr int kItemBarReports = 2;            // slid in, slid out

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}
}  // namespace

void BountyItemElement::DeclareMethods(engine::MethodTable& table) const {
    table.Add("ClaimAnimation", &BountyItemElement::ClaimAnimation);
    table.Add("TurnOffColiders", &BountyItemElement::TurnOffColiders);
    table.Add("TurnOnColiders", &BountyItemElement::TurnOnColiders);
}

void BountyItemElement::OnClick(engine::Vector2 position) {
    if (!Global::inputEnabled) return;
    if (auto* strip = roller.Get()) {
        strip->OnClick(position);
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
    if (strip == nullptr) {
        if (button != nullptr) button->Pressed();
        return;
    }
    strip->OnRelease(position);
    const bool isTap = static_cast<float>(engine::Time::time()) - time < kTapSeconds;
    if (isTap && button != nullptr && button->gameObject().activeInHierarchy() && button->btnEnabled)
        button->Pressed();
}

void BountyItemElement::Init(std::shared_ptr<engine::Sprite> medalSprite) {
    RefreshText();
    if (auto* medal = medalContentImage.Get()) medal->SetSprite(std::move(medalSprite));
}

void BountyItemElement::RefreshText() {
    const BountyItem* row = Row();
    if (row == nullptr) return;
    if (auto* name = itemNameText.Get()) name->RefreshWithId("achiev_" + std::to_string(row->nameID));
    if (auto* text = description.Get())
        text->RefreshWithParams("achievDesc_" + row->descriptionID, {std::to_string(Quantity())});
    if (auto* reward = rewardQuant.Get())
        reward->RefreshWithIcon(
            "shopDescriptionText_3_" + TextIconManager::GetDescriptionIconTag(row->rewardID),
            {std::to_string(row->rewardQuantity)});
    SetProgress();
}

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

bool BountyItemElement::UpdateData() {
    if (IsClaimedSaved()) {
        ShowClaimed();
        return false;
    }
    const bool isClaimable = Progress() >= Quantity();
    if (auto* button = claimBtn.Get()) {
        button->SetGrayscaleInstant(isClaimable ? 0.0f : 1.0f);
        button->ChangeState(isClaimable);
    }
    if (!isClaimable) SetActive(bottomFrontClaimedBlock, false);
    SetProgress();
    return isClaimable;
}

// A card claimed in an earlier visit shows its opened block and no button.
void BountyItemElement::ShowClaimed() {
    claimed = true;
    if (auto* button = claimBtn.Get()) button->ChangeState(false);
    auto* opened = bottomFrontClaimedBlock.Get();
    auto* closed = bottomFrontBlock.Get();
    if (opened == nullptr || closed == nullptr) return;
    opened->SetActive(true);
    opened->transform().SetLocalPosition({0, 0.038f, 0});
    closed->SetActive(false);
    opened->transform().SetParent(closed->transform().parent(), true);
}

void BountyItemElement::ClaimAnimation() {
    if (claimed || claimAnimActive) return;
    claimAnimActive = true;
    if (TutorialManager::bountyStep == BountyTutStep::ClaimBounty) {
        SwrveEventsController::SendEventOnce("tutorial.triggered.bounties.bounty_claimed");
        TutorialManager::bountyStep = BountyTutStep::BountyTutorialCompleted;
        TutorialManager::TutorialEventCompleted(TutorialEvent::CompletedFirstBounty);
    }
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    auto* strip = roller.Get();
    if (strip == nullptr) {
        ContinueClaim();
        return;
    }
    strip->TurnOffColiders();
    strip->RollToPosition(-order, false, [self = engine::Ref<BountyItemElement>(this)] {
        if (auto* card = self.Get()) card->ContinueClaim();
    });
}

void BountyItemElement::ContinueClaim() {
    if (auto* strip = roller.Get()) strip->MoveBack(1);
    if (auto* area = col.Get()) area->SetEnabled(false);
    SetActive(bottomFrontClaimedBlock, true);
    StartRoutine(ClaimRoutine());
}

engine::Routine BountyItemElement::ClaimRoutine() {
    co_await engine::WaitSeconds(kPaySeconds);
    AddBountyReward();
    co_await engine::WaitSeconds(kClaimedMarkSeconds - kPaySeconds);
    claimed = true;
    PlayerData::SetBountyState(key, kClaimedState);
    Global::DecreaseAnimationCounter();
    if (auto* closed = bottomFrontBlock.Get()) closed->SetActive(false);
    claimAnimActive = false;
    co_await engine::WaitWhile([this] { return itemAnimActive; });
    if (auto* page = bountyItemsController.Get()) page->RemoveBountyAndRoll(order);
}

// Every reward the dispatcher knows is paid, energy included; an item
// reward waits for the item bar to slide in and out again when one is shown.
void BountyItemElement::AddBountyReward() {
    const BountyItem* row = Row();
    if (row == nullptr) return;
    if (RewardDispatcher::ItemIndex(row->rewardID) && ItemBar::instance) {
        itemAnimCnt = 0;
        itemAnimActive = true;
        ItemBar::stateChanged.Add(*this, &BountyItemElement::ItemAnimEnded);
    }
    RewardDispatcher::Pay(row->rewardID, row->rewardQuantity);
}

void BountyItemElement::ItemAnimEnded() {
    if (++itemAnimCnt < kItemBarReports) return;
    itemAnimCnt = 0;
    itemAnimActive = false;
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
    return PlayerData::GetBountyState(key) == kClaimedState;
}

int BountyItemElement::Quantity() const {
    const BountyItem* row = Row();
    return row == nullptr ? 1 : row->UnlockQuantity();
}

int BountyItemElement::Progress() const {
    return PlayerData::GetBountyProgress(key);
}

const BountyItem* BountyItemElement::Row() const {
    return GameDataHolder::bounties.Find(key);
}

std::string BountyItemElement::ToString() const {
    return "[BOUNTY ITEM ELEMENT] " + gameObject().name();
}
