/*
 * Runs the daily-reward calendar: opening its popup, turning its pages, claiming the day and
 * planning the reminder notifications. Opening fixes the day to claim and its row, while the page
 * shown moves separately with the arrows, so a claim pays the same row from whichever page it is
 * pressed. Claiming changes and saves the record first, then turns back to the claimed day if
 * needed, and the animation just shows the result. Turns hand over to their end methods by name,
 * and the shared animation counter, raised for each turn and for the closing, holds back a claim
 * while something still moves.
 */
#include "game/economy/daily_item_controller.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/data/stored_date.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/economy/daily_items_helper.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/animation_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/services/notification_main.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/sprite_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/pulse.h"

namespace {

const StaticReset kReset{"DailyItemController", [] { DailyItemController::instance.Reset(); }};

constexpr int kFirstItemRewardID = 4;  // reward ids 4..6 are the usable items 0..2
constexpr float kTurnSeconds = 0.6f;
constexpr float kQuarterTurn = 0.25f;  // in full turns
constexpr float kDiamondsDelay = 0.3f;
constexpr float kItemDelay = 0.4f;
constexpr float kArrowsDelay = 0.1f;
constexpr float kGlowDelay = 0.5f;
constexpr float kShineSeconds = 0.3f;
// The second face stands at a right angle to the visible one, at 270 degrees. Turning the card by
// 90 brings it to 360, facing front, while the visible face turns away.
const engine::Vector3 kFakeFacePosition{0.66f, 0, 0};
const engine::Vector3 kFakeFaceRotation{0, 270, 0};
const engine::Vector3 kTurnedBack{0, 90, 0};

void Notify(const engine::DateTime& fireTime, const char* title, const char* message, int id) {
    if (NotificationMain* notifications = NotificationMain::Instance.Get())
        notifications->CreateNotification(fireTime, StringManager::Get(title), StringManager::Get(message),
                                          id);
}

std::string Plus(int amount) {
    return "+ " + std::to_string(amount);
}

void OfferSliderCanShow() {
    if (MainMenuController::pages.setOfferCanShow) MainMenuController::pages.setOfferCanShow(true);
}

void PlayPanel(const engine::Ref<AnimationHelper>& panel, const char* clip) {
    // Launched on the RoutineManager rather than as a routine of the calendar, so the slide
    // doesn't hang on this component.
    if (AnimationHelper* helper = panel.Get())
        RoutineManager::LaunchRoutine(helper->PlayAnimationDelayed(clip, 0));
}

std::string Shown(const StringLabel& label) {
    const engine::TextMesh* mesh = label.display.Get();
    return mesh != nullptr ? mesh->text : std::string();
}

void SetFloat(engine::Renderer* renderer, const char* name, float value) {
    if (renderer != nullptr) renderer->material()->SetFloat(name, value);
}

}  // namespace

// ---- engine callbacks ----

void DailyItemController::OnActivated() {
    LangChangeHandler::Register(*this);
}

void DailyItemController::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
    isActive = false;
}

void DailyItemController::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // The Swap methods are reached through the names passed to Turn when its tween completes; a
    // renamed method needs its entry here and that string changed together.
    table.Add("Claim", &DailyItemController::Claim);
    // The cast picks the overload without a day, the one for the arrows. The overload with a day
    // belongs to the claim.
    table.Add("NextDaily", static_cast<void (DailyItemController::*)()>(&DailyItemController::NextDaily));
    table.Add("PrevDaily", static_cast<void (DailyItemController::*)()>(&DailyItemController::PrevDaily));
    table.Add("SwapNext", &DailyItemController::SwapNext);
    table.Add("SwapNextAndClaim", &DailyItemController::SwapNextAndClaim);
    table.Add("SwapPrev", &DailyItemController::SwapPrev);
    table.Add("SwapPrevAndClaim", &DailyItemController::SwapPrevAndClaim);
}

// ---- the popup ----

void DailyItemController::SetRewardDay(int value) {
    // An empty table counts as one row, which keeps the clamp's bounds in order. With seven rows,
    // day 9 is stored as 7, while currentDay keeps the 9.
    const int rows = std::max(1, GameDataHolder::dailyItems.Count());
    _rewardDay = std::clamp(value, 1, rows);
}

void DailyItemController::Init(Global::MenuPages state) {
    postClaimState = state;
    DailyItemsHelper::Init();
    dailyHolder = engine::Ref<engine::GameObject>(gameObject());
}

int DailyItemController::GetLastDay() const {
    // A streak longer than the table still has its own pages: on day 9 of a seven-row table the
    // arrows reach 9, and days 8 and 9 show the last row.
    return std::max(currentDay, GameDataHolder::dailyItems.Count());
}

const DailyItem& DailyItemController::RowOfDay(int day) {
    const int rows = GameDataHolder::dailyItems.Count();
    // Rows are looked up by day number, counted from 1. Days past the table use the last row, and
    // an empty table ends in the exception below.
    const DailyItem* found = GameDataHolder::dailyItems.Find(std::clamp(day, 1, std::max(1, rows)));
    if (found == nullptr)
        throw std::runtime_error("The daily rewards hold no row for day " + std::to_string(day));
    return *found;
}

DailyItemController::Face DailyItemController::VisibleFace() const {
    return {rewardImage1.Get(), rewardImage2.Get(), rewardName1.Get(), rewardName2.Get(), dayText.Get()};
}

DailyItemController::Face DailyItemController::FakeFace() const {
    return {rewardImage1Fake.Get(), rewardImage2Fake.Get(), rewardName1Fake.Get(), rewardName2Fake.Get(),
            dayTextFake.Get()};
}

// Serves both faces and skips parts that aren't there. The day number comes separately from the
// row because days past the table share its last row but keep their own number in the caption.
void DailyItemController::Fill(const Face& face, const DailyItem& row, int dayNumber) {
    const SpriteManager* sprites = SpriteManager::Instance();
    // The first reward is drawn as diamonds without a look at rewardID1, in line with Claim, which
    // adds rewardQuant1 to the diamond balance.
    if (face.image1 != nullptr && sprites != nullptr)
        face.image1->SetSprite(sprites->GetLargeDiamondReward());
    if (face.image2 != nullptr && sprites != nullptr)
        face.image2->SetSprite(sprites->GetUsableItem(row.rewardID2));
    if (face.name1 != nullptr) face.name1->UpdateText(Plus(row.rewardQuant1));
    if (face.name2 != nullptr) face.name2->UpdateText(Plus(row.rewardQuant2));
    if (face.day != nullptr) face.day->RefreshWithParams("daily_reward_day_x", {std::to_string(dayNumber)});
}

void DailyItemController::RefreshText() {
    if (StringLabel* label = dayText.Get())
        label->RefreshWithParams("daily_reward_day_x", {std::to_string(item.day)});
}

void DailyItemController::EnableSliders() {
    OfferSliderCanShow();
}

engine::Routine DailyItemController::ShowDailyC() {
    if (!PlayerPrefsController::prefsContainer) co_return;  // a scene built without a record
    const int tier = DailyItemsHelper::GetRewardTier();
    SetRewardDay(tier);
    actualDay = currentDay = tier;
    // A tier below 1 means there is no day to show. The calendar switches itself off, and the
    // follow-up goes to the RoutineManager with a lambda that captures nothing, so it needs
    // neither this object active nor alive.
    if (tier < 1) {
        gameObject().SetActive(false);
        claimed = true;
        RoutineManager::LaunchSafe(&Global::CheckGlobalPopupAnimCnt, [] {
            if (SpecialOfferManager::TryShowMenuPopup()) {
                RoutineManager::RunDelayed(0.1f, &DailyItemController::EnableSliders);
            } else {
                PopupHelper::TryClosePopup(true, "SlideOutTopPopup", false);
                OfferSliderCanShow();
            }
        });
        co_return;
    }
    // A calendar switched off by an earlier opening of this scene shows again.
    gameObject().SetActive(true);
    // This copy is what Claim pays and ClaimAnim shows. Page turns read their rows separately and
    // leave it alone.
    item = RowOfDay(_rewardDay);
    Fill(VisibleFace(), item, actualDay);
    Global::SetActivePage(Global::MenuPages::Daily);

    // The component may be destroyed while the routine is suspended. The reference then tests
    // false, so it is checked after each wait before a member is touched; the other routines here
    // do the same.
    const engine::Ref<DailyItemController> self(*this);
    while (Global::animationCounter() >= 1) co_await engine::NextFrame{};
    if (!self) co_return;
    co_await OpenPopup();
}

engine::Routine DailyItemController::OpenPopup() {
    const engine::Ref<DailyItemController> self(*this);
    if (engine::GameObject* shown = holder.Get()) shown->SetActive(true);
    isActive = true;
    AnimationManager* panels = animationManager.Get();
    if (panels != nullptr && panels->dailyReward) {
        PopupHelper::ShowDailyPopup(*panels->dailyReward);
        // The popup's two counts come down with the arrows' slides.
        PlayPanel(panels->dailyRewardPrev, "PaginatorLeftSlideIn");
        PlayPanel(panels->dailyRewardNext, "PaginatorRightSlideIn");
    }
    FlowManager::SelectHighestPriorityItem();
    if (engine::GameObject* fake = frontFake.Get()) {
        fake->transform().SetLocalPosition(kFakeFacePosition);
        fake->transform().SetLocalEulerAngles(kFakeFaceRotation);
    }
    if (claimed) {
        HideClaimedButton();
    } else {
        // The handle is kept so that HideGlow and RestartGlow can stop this loop before they drive
        // the same light.
        glowRoutine = StartRoutine(Glow());
    }
    co_await engine::WaitSeconds{kArrowsDelay};
    if (!self) co_return;
    // Both arrows can go grey at once: with a one-row table on day 1, the first page is also the
    // last.
    if (actualDay == GetLastDay()) GreyArrow(nextBtn.Get());
    if (actualDay == 1) GreyArrow(prevBtn.Get());
}

void DailyItemController::HideClaimedButton() {
    if (BasicButton* button = claimBtn.Get()) {
        button->ChangeState(false);
        if (Pulse* pulse = button->pulse.Get()) pulse->SetEnabled(false);
    }
    if (engine::GameObject* sparks = particles.Get()) sparks->SetActive(false);
    SetGlowAlpha(0);
}

void DailyItemController::GreyArrow(PaginationButton* arrow) {
    // The grey mark doubles as a guard, so callers may ask again for a state the arrow already
    // has; UngreyArrow mirrors it.
    if (arrow == nullptr || arrow->isGray()) return;
    arrow->SetIsGray(true);
    arrow->ChangeState(false);
}

void DailyItemController::UngreyArrow(PaginationButton* arrow) {
    if (arrow == nullptr || !arrow->isGray()) return;
    arrow->ChangeState(true);
    arrow->SetIsGray(false);
}

void DailyItemController::SlideArrowsOut() {
    AnimationManager* panels = animationManager.Get();
    if (panels == nullptr) return;
    PlayPanel(panels->dailyRewardPrev, "PaginatorLeftSlideOut");
    PlayPanel(panels->dailyRewardNext, "PaginatorRightSlideOut");
}

// ---- claim ----

void DailyItemController::Claim() {
    // A press during a turn or a popup animation is dropped. This also stops a second press from
    // paying twice, together with the claimed flag set further down.
    if (Global::animationCounter() > 0 || PopupHelper::popupAnimationCounter() > 0) return;
    if (!PlayerPrefsController::prefsContainer) return;
    PrefsContainer& prefs = PlayerData::prefs();
    prefs.lastDailyRewardClaimDate = StoredDate::NowText();
    if (claimed) {
        PlayerData::Save();
        // One count for each of the two arrow slides started next.
        Global::SetAnimationCounter(Global::animationCounter() + 2);
        SlideArrowsOut();
        return;
    }
    // The menu's entry skipped its main page while the calendar held the page;
    // the tutorial's own claim leaves the page to the tutorial.
    entersMainPage = TutorialManager::StepIsDone(TutorialStep::ClaimReward);
    if (!entersMainPage) {
        SwrveEventsController::SendEventOnce(kClaimEvent);
        TutorialManager::ChangeStep(TutorialStep::GoToWeaponMenu);
        TutorialManager::Save(false);
    }
    // Both rewards are credited in the claim's own change of the record, so a
    // save of it (a due one, the pause's) never holds the day claimed and
    // unpaid; the animation only shows them. They are the row shown when the
    // popup opened, whatever page was turned to.
    PlayerData::AddToItem(item.rewardID2 - kFirstItemRewardID, item.rewardQuant2, true);
    ShopController::ChangeDiamondBalance(item.rewardQuant1, true, true);
    claimed = true;
    engine::Log("[DailyItemController] day " + std::to_string(currentDay) +
                " claimed: " + std::to_string(item.rewardQuant1) + " diamonds and " +
                RewardDispatcher::LogText(item.rewardID2, item.rewardQuant2));
    prefs.lastDailyDate = StoredDate::NowText();
    // Stores the streak's real day and not the clamped row: day 9 of a seven-row table is saved as
    // 9.
    prefs.lastDailyRewardTier = currentDay;
    // On disk before the animation shows it: a kill during it keeps the day paid.
    if (PlayerPrefsController* saving = PlayerPrefsController::Instance())
        PlayerPrefsController::WaitUntilSaved(saving->QuickSavePrefs("the day's claim"));
    // The animation belongs on the claimed day's page. From page 2 with day 5 to claim,
    // NextDaily(5) gets there in a single quarter turn, and its end method starts the animation;
    // from a later page PrevDaily does the same backwards.
    if (actualDay == currentDay) {
        StartClaimAnim();
    } else if (actualDay < currentDay) {
        NextDaily(currentDay);
    } else {
        PrevDaily(currentDay);
    }
}

void DailyItemController::StartClaimAnim() {
    StartRoutine(ClaimAnim());
}

engine::Routine DailyItemController::ClaimAnim() {
    const engine::Ref<DailyItemController> self(*this);
    // The counts stand for the two arrow slides, which start only after the first wait. Raising
    // them now keeps a further press out during that wait as well.
    Global::SetAnimationCounter(Global::animationCounter() + 2);
    Global::SetActivePage(postClaimState);
    if (entersMainPage && postClaimState == Global::MenuPages::Main)
        if (MainMenuController* menu = MainMenuController::instance.Get()) menu->OpenInitialPage();
    StartRoutine(Shine());
    hideGlowRoutine = StartRoutine(HideGlow());
    if (engine::ParticleSystem* effect = leafs.Get()) effect->Play();
    // Copied before the waits, so the bar later shows the row this animation began with.
    const DailyItem shown = item;
    co_await engine::WaitSeconds{kDiamondsDelay};
    if (!self) co_return;

    isActive = false;
    PopupHelper::ClosePopup();
    SlideArrowsOut();
    co_await engine::WaitSeconds{kItemDelay};
    if (!self) co_return;

    // Display only, since Claim has already added the item. Reward id 5 becomes item 5 - 4 = 1.
    PlayerData::ShowItemGainOnBar(shown.rewardID2 - kFirstItemRewardID, shown.rewardQuant2);
    // Offers wait for the animation check. The lambda captures nothing, so it doesn't depend on
    // the calendar still being there.
    RoutineManager::LaunchSafe(&Global::CheckAnimCnt, [] {
        SpecialOfferManager::TryShowOfferPopup();
        OfferSliderCanShow();
    });
}

// ---- page turns ----

void DailyItemController::ShowClaimButtons() {
    if (BasicButton* button = claimBtn.Get()) button->gameObject().SetActive(OnTodaysPage());
}

void DailyItemController::RestartGlow() {
    if (OnTodaysPage()) {
        // Without the stop, two glow loops would set the alpha of the same light in turn.
        if (glowRoutine) StopRoutine(glowRoutine);
        glowRoutine = StartRoutine(Glow());
    } else {
        hideGlowRoutine = StartRoutine(HideGlow());
    }
}

void DailyItemController::Turn(float amount, const char* endMethod) {
    // Taken down again by the method named in endMethod. A new end method has to lower the counter
    // too, or claims stay blocked after the turn.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    // Init sets dailyHolder; before that the component's own object is turned.
    engine::GameObject* card = dailyHolder.Get();
    if (card == nullptr) card = &gameObject();
    engine::Tween::RotateBy(*card, {{"amount", engine::Vector3{0, amount, 0}},
                                    {"time", kTurnSeconds},
                                    {"easetype", engine::EaseType::easeInOutCubic},
                                    {"oncomplete", endMethod},
                                    {"oncompletetarget", gameObject()}});
}

// A forward turn puts the new day on the second face and rotates that to the front. EndForwardTurn
// then copies the day to the visible face and sets the card back to 0 degrees, ready for the next
// turn.
void DailyItemController::NextDaily() {
    // 0 means that no day has been set yet; the turn then starts from day 1.
    if (actualDay == 0) actualDay = 1;
    if (actualDay >= GetLastDay()) return;
    ++actualDay;
    if (actualDay == GetLastDay()) GreyArrow(nextBtn.Get());
    UngreyArrow(prevBtn.Get());
    if (engine::GameObject* fake = frontFake.Get()) fake->SetActive(true);
    Fill(FakeFace(), RowOfDay(actualDay), actualDay);
    if (engine::GameObject* fakeButton = claimBtnFake.Get()) fakeButton->SetActive(OnTodaysPage());
    RestartGlow();
    Turn(kQuarterTurn, "SwapNext");
}

void DailyItemController::PrevDaily() {
    if (actualDay == 0) {
        actualDay = 1;
        return;
    }
    if (actualDay < 2) return;
    --actualDay;
    if (actualDay == 1) GreyArrow(prevBtn.Get());
    UngreyArrow(nextBtn.Get());
    // Backwards the roles are swapped: the second face takes the old day and the visible face the
    // new one before the card moves, so SwapPrev has nothing left to fill.
    TurnBackFaces();
    Turn(-kQuarterTurn, "SwapPrev");
}

// The second face keeps what was shown while the visible one, turned to the
// back, takes the new day.
void DailyItemController::TurnBackFaces() {
    if (engine::GameObject* fake = frontFake.Get()) fake->SetActive(true);
    const Face from = VisibleFace();
    const Face to = FakeFace();
    if (from.image1 != nullptr && to.image1 != nullptr) to.image1->SetSprite(from.image1->sprite());
    if (from.image2 != nullptr && to.image2 != nullptr) to.image2->SetSprite(from.image2->sprite());
    if (from.name1 != nullptr && to.name1 != nullptr) to.name1->UpdateText(Shown(*from.name1));
    if (from.name2 != nullptr && to.name2 != nullptr) to.name2->UpdateText(Shown(*from.name2));
    if (from.day != nullptr && to.day != nullptr)
        to.day->UpdateTextAndSize(Shown(*from.day), "daily_reward_day_x");
    if (engine::GameObject* fakeButton = claimBtnFake.Get()) {
        // Reads the real button before ShowClaimButtons updates it for the new day, so the second
        // face keeps the button as it was on the old page.
        const BasicButton* button = claimBtn.Get();
        fakeButton->SetActive(button != nullptr && button->gameObject().activeSelf());
    }
    ShowClaimButtons();
    RestartGlow();
    // Has to come after the copies above, which read the old day from this same face.
    Fill(VisibleFace(), RowOfDay(actualDay), actualDay);
    // At 90 degrees the second face points to the front (270 + 90 = 360) with the old day on it,
    // so the jump shows no change. The turn by -90 then ends at 0 with the visible face in front.
    if (engine::GameObject* card = dailyHolder.Get()) card->transform().SetLocalEulerAngles(kTurnedBack);
}

void DailyItemController::SetDailyData() {
    if (engine::GameObject* fake = frontFake.Get()) {
        fake->SetActive(true);
        fake->transform().SetLocalPosition(kFakeFacePosition);
        fake->transform().SetLocalEulerAngles(kFakeFaceRotation);
    }
    // The row comes from the clamped day and the caption from the real one: on day 9 of seven
    // rows, row 7 appears under the number 9.
    Fill(FakeFace(), RowOfDay(_rewardDay), actualDay);
    if (engine::GameObject* fakeButton = claimBtnFake.Get()) fakeButton->SetActive(OnTodaysPage());
    RestartGlow();
}

// The claim's jump forward: it goes straight to the given day, however many pages lie between, and
// ends in SwapNextAndClaim.
void DailyItemController::NextDaily(int day) {
    actualDay = day;
    if (actualDay == GetLastDay()) GreyArrow(nextBtn.Get());
    UngreyArrow(prevBtn.Get());
    SetDailyData();
    Turn(kQuarterTurn, "SwapNextAndClaim");
}

void DailyItemController::PrevDaily(int day) {
    actualDay = day;
    if (actualDay == 1) GreyArrow(prevBtn.Get());
    UngreyArrow(nextBtn.Get());
    TurnBackFaces();
    Turn(-kQuarterTurn, "SwapPrevAndClaim");
}

// The visible face takes the row, the card faces front again and the turn's count comes down.
void DailyItemController::EndForwardTurn(int rowDay) {
    Fill(VisibleFace(), RowOfDay(rowDay), actualDay);
    // The visible face already holds the new day, so going from 90 degrees back to 0 swaps one
    // face for the other with the same content, and the second can be hidden.
    if (engine::GameObject* card = dailyHolder.Get()) card->transform().SetLocalEulerAngles({0, 0, 0});
    ShowClaimButtons();
    if (engine::GameObject* fake = frontFake.Get()) fake->SetActive(false);
    Global::DecreaseAnimationCounter();
}

void DailyItemController::SwapNext() {
    EndForwardTurn(actualDay);
}

void DailyItemController::SwapNextAndClaim() {
    // Takes the clamped day's row, the same one SetDailyData put on the second face.
    EndForwardTurn(_rewardDay);
    StartClaimAnim();
}

void DailyItemController::SwapPrev() {
    // The card has come to rest at 0 degrees with the new day already in front, so hiding the
    // second face completes the turn.
    if (engine::GameObject* fake = frontFake.Get()) fake->SetActive(false);
    Global::DecreaseAnimationCounter();
}

void DailyItemController::SwapPrevAndClaim() {
    SwapPrev();
    StartClaimAnim();
}

// ---- glow and shine ----

void DailyItemController::SetGlowAlpha(float alpha) {
    if (engine::SpriteRenderer* light = glow.Get()) light->material()->SetColor("_Color", {1, 1, 1, alpha});
}

engine::Routine DailyItemController::Glow() {
    const engine::Ref<DailyItemController> self(*this);
    // Set before the delay, so a HideGlow during that half second still finds a glow to stop.
    glowActive = true;
    co_await engine::WaitSeconds{kGlowDelay};
    if (!self) co_return;
    if (BasicButton* button = claimBtn.Get())
        if (Pulse* pulse = button->pulse.Get()) pulse->SetEnabled(true);
    if (engine::SpriteRenderer* light = glow.Get()) light->gameObject().SetActive(true);
    float t = 0;
    while (!claimed) {
        SetGlowAlpha(glowCurve.Evaluate(t));
        // At half a unit a second, one pass over the curve takes two seconds; t then starts again
        // from 0 until the day is claimed.
        t += engine::Time::deltaTime() * 0.5f;
        if (t > 1) t = 0;
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    glowActive = false;
}

engine::Routine DailyItemController::HideGlow() {
    if (!glowActive) co_return;
    const engine::Ref<DailyItemController> self(*this);
    // The loop is stopped before the fade, since it would otherwise overwrite the falling alpha.
    if (glowRoutine) StopRoutine(glowRoutine);
    // Falls by two a second, so the fade lasts half a second. The loop's last alpha is still above
    // zero, hence the explicit 0 after it.
    for (float t = 1; t > 0; t -= engine::Time::deltaTime() * 2) {
        SetGlowAlpha(t);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    SetGlowAlpha(0);
    glowActive = false;
}

engine::Routine DailyItemController::Shine() {
    const engine::Ref<DailyItemController> self(*this);
    engine::SpriteRenderer* shine = shineRenderer.Get();
    if (shine != nullptr) {
        shine->gameObject().SetActive(true);
        SetFloat(shine, "_Progress", 1.8f);
        SetFloat(shine, "_Alpha", 0.3f);
    }
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / kShineSeconds) {
        const float s = scaleCurve.Evaluate(t);
        if (engine::Transform* scaled = mainObject.Get()) scaled->SetLocalScale({s, s, 1});
        // Over 0.3 s the shine's progress runs from 1.8 towards -0.2, passing 0.8 at the halfway
        // point, while the claim button's grey factor rises from 0 towards 1.
        SetFloat(shineRenderer.Get(), "_Progress", 1.8f - 2 * t);
        if (BasicButton* button = claimBtn.Get()) button->SetGrayscalePropertyBlock(t);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (engine::SpriteRenderer* done = shineRenderer.Get()) done->gameObject().SetActive(false);
}

// ---- the calendar's rules that need no popup ----

bool DailyItemController::IsClaimedToday() {
    const std::optional<std::string>& text = PlayerData::prefs().lastDailyRewardClaimDate;
    if (!text || text->empty()) return false;
    const std::optional<engine::DateTime> claimedAt = StoredDate::Parse(*text);
    return claimedAt && (engine::DateTime::Now() - *claimedAt).Days() < 1;
}

// Going to the background and quitting plan the same reminder.
void DailyItemController::SetupNotif() {
    // Removing before adding leaves one subscription for each event, however often this is called.
    AppStateEventDispatcher::WillPause.Remove(&DailyItemController::SetNotification);
    AppStateEventDispatcher::WillPause.Add(&DailyItemController::SetNotification);
    AppStateEventDispatcher::WillQuit.Remove(&DailyItemController::SetNotification);
    AppStateEventDispatcher::WillQuit.Add(&DailyItemController::SetNotification);
}

void DailyItemController::SetNotification() {
    const engine::DateTime now = engine::DateTime::Now();
    const int hour = EconomyTuning::kDailyRewardNotifHour.Get();
    const std::optional<std::string>& text = PlayerData::prefs().lastDailyRewardClaimDate;
    // With no claim on record there is just today's reminder, and none once the hour has come.
    if (!text || text->empty()) {
        if (now.Hour() >= hour) return;
        Notify(now.Date().AddHours(hour), "notificationTitle_daily_reward", "notificationDesc_daily_reward",
               kFirstDayNotificationId);
        return;
    }
    const std::optional<engine::DateTime> claimedAt = StoredDate::Parse(*text);
    if (!claimedAt) return;
    const int wholeDays = (now - *claimedAt).Days();
    const double streakDays = (now - DailyItemsHelper::GetFirstDayDate()).TotalDays();
    // Within 24 hours of the last claim the reminder is for tomorrow, after that for today. If the
    // hour were 18, a claim on Monday at 20:00 and a pause at 21:00 would give Tuesday 18:00.
    const int daysAhead = wholeDays < 1 ? 1 : 0;
    // Both limits describe the day the reminder fires: five days into the streak now, plus one day
    // ahead, equals the six used for a reminder today. Past that point another text and id are
    // used.
    const bool late = streakDays >= (daysAhead == 1 ? 5.0 : 6.0);
    if (daysAhead == 0 && now.Hour() > hour) return;
    const engine::DateTime fireTime = now.Date().AddDays(daysAhead).AddHours(hour);
    if (late) {
        Notify(fireTime, "notificationTitle_daily_reward_after6", "notificationDesc_daily_reward_after6",
               kLateStreakNotificationId);
    } else {
        Notify(fireTime, "notificationTitle_daily_reward", "notificationDesc_daily_reward",
               kStreakNotificationId);
    }
}
