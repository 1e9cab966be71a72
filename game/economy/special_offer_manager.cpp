/*
 * Carries one offer from choice to expiry. TryActivateOffer tests the kinds in a fixed order; the
 * winner sets the current content id, StartOffer fills in that history entry, SetActiveOffer
 * announces and saves the kind, and Run turns the stored end time into a countdown or a later
 * phase. The content id has to come first, because the status, the times and the popup are looked
 * up through it. Kind, id and times live in the player record, so Run can pick up after a restart,
 * while offerStatus, the countdown and the map counter do not outlast the program.
 */
#include "game/economy/special_offer_manager.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/data/string_manager.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer.h"
#include "game/economy/special_offer_container.h"
#include "game/economy/special_offer_tuning.h"
#include "game/menus/special_offer_cam.h"
#include "game/player/gun_status.h"
#include "game/services/notification_main.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

static const StaticReset kReset{"SpecialOfferManager", &SpecialOfferManager::ResetForTesting};

namespace {

using Type = SpecialOfferManager::SpecialOfferType;
namespace Tuning = SpecialOfferTuning;

// Hours before the end at which a reminder is tried, in this order.
constexpr std::array<int, 10> kNotificationOrder{3, 2, 4, 5, 6, 1, 7, 8, 9, 10};
// The notification service drops reminders closer than this.
constexpr double kMinimumLeadMinutes = 6;
constexpr int kMapTutorialStep = 300;  // map-page popups wait for the tutorial past this step
constexpr double kClockSetBackHours = 24;
// The countdown wakes twice a second, so its end can be noticed about half a second late.
constexpr float kTimerStepSeconds = 0.5f;
constexpr std::string_view kSlideOut = "SlideOutTopOfferPopup";
constexpr std::string_view kLogTag = "[SpecialOfferManager] ";

struct Reminder {
    int id;
    std::string_view title;
    std::string_view text;
};

// Extra cash and None have no reminder. HandleWillLoseFocusLate uses the empty result as its test,
// so a new kind with a reminder needs a case here and nothing else there.
std::optional<Reminder> ReminderOf(Type type) {
    switch (type) {
        case Type::StarterPack:
            return Reminder{15, "notificationTitle_starter_pack", "notificationDesc_starter_pack"};
        case Type::LimitedTimeOffer:
            return Reminder{16, "notificationTitle_special_pack", "notificationDesc_special_pack"};
        case Type::DiamondDiscount:
            return Reminder{17, "notificationTitle_diamond_discount", "notificationDesc_diamond_discount"};
        default:
            return std::nullopt;
    }
}

// Takes the group, counted from zero, while offer rows and BoughtGun carry the group plus one:
// Owned(5) asks about gun number 6.
bool Owned(int group) {
    return PlayerData::GetOwnedGun(group) != 0;
}

void DropOfferGun() {
    if (SpecialOfferCam* camera = SpecialOfferCam::instance.Get()) camera->RemoveGun();
}

void SaveNow() {
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance())
        prefs->QuickSavePrefs("the special offer");
}

}  // namespace

// --- state ---

SpecialOfferContainer& SpecialOfferManager::specialOfferContainer() {
    PrefsContainer& record = PlayerData::prefs();
    // An empty offer list counts as no container. The whole container is replaced, so the active
    // kind, the content id and the starter pack's end time go back to their initial values as
    // well.
    if (!record.specialOfferContainer || record.specialOfferContainer->offers.empty()) {
        record.specialOfferContainer.emplace();
        record.specialOfferContainer->Init();
    }
    return *record.specialOfferContainer;
}

SpecialOfferManager::SpecialOfferType SpecialOfferManager::activeOffer() {
    // Before a record is loaded no offer can run.
    if (!PlayerPrefsController::prefsContainer) return Type::None;
    return specialOfferContainer().activeOffer;
}

void SpecialOfferManager::SetActiveOffer(SpecialOfferType value, bool saveNow) {
    SpecialOfferContainer& container = specialOfferContainer();
    // This has to run before activeOffer is overwritten, since it asks for the kind that is
    // ending. It moves the wait to the real end of the pack: with a lock of 10 hours, a pack ended
    // at noon holds back the first path of CheckLTOConditions until 22:00.
    if (value == Type::None && container.activeOffer == Type::StarterPack)
        container.starterPackEndTime =
            engine::DateTime::Now().AddHours(Tuning::kStarterPackEndTimeLock.Get());
    // Listeners that read the kind during the event still see the previous one.
    if (value != container.activeOffer) onOfferChanged.Fire(value);
    container.activeOffer = value;
    if (saveNow) SaveNow();
}

const SpecialOffer* SpecialOfferManager::currentOffer() {
    return GameDataHolder::specialOffers.Find(GetCurrentOfferID());
}

int SpecialOfferManager::GetCurrentOfferID() {
    return specialOfferContainer().currentOfferContentID;
}

// --- start-up ---

void SpecialOfferManager::SetupNotif() {
    // Removing before adding keeps one registration per event when this is called again; otherwise
    // a single pause would run the handler twice.
    AppStateEventDispatcher::WillQuit.Remove(&SpecialOfferManager::HandleWillLoseFocusLate);
    AppStateEventDispatcher::WillPause.Remove(&SpecialOfferManager::HandleWillLoseFocusLate);
    AppStateEventDispatcher::WillQuit.Add(&SpecialOfferManager::HandleWillLoseFocusLate);
    AppStateEventDispatcher::WillPause.Add(&SpecialOfferManager::HandleWillLoseFocusLate);
}

void SpecialOfferManager::LoadActiveOffer() {
    // Ending an offer clears the kind but leaves the content id, so the kind is what tells whether
    // there is anything to resume.
    if (activeOffer() != Type::None) Run();
}

void SpecialOfferManager::TryActivateOffer() {
    // Reading the container makes a missing one; it stays empty only while the table has no rows.
    SpecialOfferContainer& container = specialOfferContainer();
    if (container.offers.empty()) {
        container.Init();
        return;
    }
    if (!TutorialManager::IsMainDone()) return;
    if (TryActivateStarterPack()) return;
    // The order is the priority: a returning player who also qualifies for a gun offer gets the
    // extra cash.
    if (CheckExtraCashConditions()) {
        ActivateExtraCash();
        return;
    }
    if (CheckLTOConditions()) {
        ActivateTLOPack();
        return;
    }
    if (CheckDiamondDiscountConditions()) ActivateDiscountPack();
}

bool SpecialOfferManager::TryActivateStarterPack() {
    const SpecialOffer* row = GameDataHolder::specialOffers.Find(STARTERPACK_OFFER_ID);
    if (row == nullptr) return false;
    const int gun = row->GetGun();
    SpecialOfferContainer& container = specialOfferContainer();
    // A gun number of -1 means the row offers no gun. The status lookup takes the group, hence the
    // minus one. Returning false lets TryActivateOffer go on to the other kinds.
    if (gun == -1 || container.IsOfferOccurred(STARTERPACK_OFFER_ID) ||
        PlayerData::GetGunStatus(gun - 1) != GunStatus::NotOwned)
        return false;
    container.currentOfferContentID = STARTERPACK_OFFER_ID;
    // The starter pack stores the present session count, the other kinds one less. In session 7 it
    // stores 7, and TryShowMenuPopupResults, which wants a smaller number than the present count,
    // holds the unforced menu popup back until session 8. Another kind stores 6 and may show at
    // once.
    StartOffer(STARTERPACK_OFFER_ID, Tuning::kStarterPackDuration.Get(), PlayerData::prefs().sessionCnt);
    // A provisional time that holds while the pack runs; SetActiveOffer replaces it when the pack
    // ends.
    if (const auto end = container.GetCurrentOfferEndTime())
        container.starterPackEndTime = end->AddHours(Tuning::kStarterPackEndTimeLock.Get());
    SetActiveOffer(Type::StarterPack);
    Run();
    return true;
}

void SpecialOfferManager::ActivateExtraCash() {
    if (!CheckExtraCashConditions()) return;
    specialOfferContainer().currentOfferContentID = EXTRA_CASH_ID;
    StartOffer(EXTRA_CASH_ID, Tuning::kExtraCashDuration.Get(),
               SaturatingSubtract(PlayerData::prefs().sessionCnt, 1));
    SetActiveOffer(Type::ExtraCash);
    Run();
}

void SpecialOfferManager::ActivateTLOPack() {
    // Besides guarding the call, the check writes the chosen content id into the container, and
    // the lines below read it from there.
    if (!CheckLTOConditions()) return;
    SpecialOfferContainer& container = specialOfferContainer();
    // The content id was chosen by the conditions; one without a history entry starts nothing.
    if (container.GetOfferStatus(container.currentOfferContentID) == OfferStatus::Error) return;
    StartOffer(container.currentOfferContentID, Tuning::kLimitedTimeOfferDuration.Get(),
               SaturatingSubtract(PlayerData::prefs().sessionCnt, 1));
    // Uses up the flag. If it stayed set, the second path of CheckLTOConditions, which accepts a
    // running limited-time offer, could replace this offer at the next attempt. It is cleared
    // before SetActiveOffer so that the save there includes it.
    container.newTierUnlocked = false;
    SetActiveOffer(Type::LimitedTimeOffer);
    Run();
}

void SpecialOfferManager::ActivateDiscountPack() {
    if (!CheckDiamondDiscountConditions()) return;
    specialOfferContainer().currentOfferContentID = DIAMONDS_EXTRA_ID;
    StartOffer(DIAMONDS_EXTRA_ID, Tuning::kDiamondsPromoDuration.Get(),
               SaturatingSubtract(PlayerData::prefs().sessionCnt, 1));
    SetActiveOffer(Type::DiamondDiscount);
    Run();
}

// Fills in the entry without starting a countdown: the caller sets the content id beforehand and
// calls SetActiveOffer and Run afterwards.
void SpecialOfferManager::StartOffer(int contentId, double hours, int session) {
    SpecialOfferContainer& container = specialOfferContainer();
    offerStatus = OfferStatus::Active;
    container.ActivateOffer(contentId);
    container.SetEndTime(contentId, engine::DateTime::Now().AddHours(hours));
    container.activationSession = session;
}

bool SpecialOfferManager::CheckExtraCashConditions() {
    const OfferStatus starter = specialOfferContainer().GetOfferStatus(STARTERPACK_OFFER_ID);
    if (starter != OfferStatus::ExtendedActive && starter != OfferStatus::ForceEnd &&
        starter != OfferStatus::Expired)
        return false;
    // TotalDays is a fraction and the comparison is strict: with a threshold of 3, an absence of
    // three days and one hour qualifies, exactly three days does not.
    const double daysAway = (engine::DateTime::Now() - Global::GetLastActivity()).TotalDays();
    return daysAway > Tuning::kExtraCashInactivityNeededToActivate.Get();
}

bool SpecialOfferManager::CheckLTOConditions() {
    SpecialOfferContainer& container = specialOfferContainer();
    const int tier = PlayerData::LastUnlockedMap();
    // First path, for players without a purchase: nothing is running, the starter pack was not
    // ended by force and its lock has run out. CheckTLOGunConditions stands last in both paths
    // because it overwrites the current content id when it succeeds; tested earlier, it could
    // change the id of an offer that is then refused.
    const bool pathA = container.activeOffer == Type::None && PlayerData::prefs().totalPurchaseCnt == 0 &&
                       container.GetOfferStatus(STARTERPACK_OFFER_ID) != OfferStatus::ForceEnd &&
                       (container.starterPackEndTime - engine::DateTime::Now()).TotalHours() <= 0 &&
                       CheckTLOGunConditions(tier);
    if (pathA) return true;
    // Second path, after a new tier: earlier purchases do not matter, and a running limited-time
    // offer may give way to the next gun.
    return container.newTierUnlocked &&
           (container.activeOffer == Type::None || container.activeOffer == Type::LimitedTimeOffer) &&
           CheckTLOGunConditions(tier);
}

bool SpecialOfferManager::CheckDiamondDiscountConditions() {
    // An offer in its last-chance period does not block the discount. That phase is read from
    // memory, so after a restart it is known once Run has timed the saved offer.
    const bool free = activeOffer() == Type::None || offerStatus == OfferStatus::ExtendedActive;
    return free && PlayerData::diamonds() < Tuning::kDiamondDiscountLowAmount.Get() &&
           static_cast<int>(engine::DateTime::Now().DayOfWeek()) == Tuning::kDiamondsPromoDay.Get();
}

bool SpecialOfferManager::CheckTLOGunConditions(int tier) {
    SpecialOfferContainer& container = specialOfferContainer();
    const auto fresh = [&container](int contentId) { return !container.IsOfferOccurred(contentId); };
    struct Choice {
        int contentId;
        bool allowed;
    };
    // At most one choice can be allowed, because below its own tier each later one needs the
    // earlier guns to be owned. At tier 2 with group 5 owned and group 8 not, the first fails and
    // content id 3 is chosen. At tier 4 without group 11, id 4 is allowed whatever else is owned.
    // If the matching offer has already occurred, nothing takes its place, and above tier 5
    // nothing is allowed.
    const std::array<Choice, 4> choices{{
        {2, tier <= 2 && !Owned(5) && fresh(2)},
        {3, !Owned(8) && fresh(3) && (tier == 3 || (tier <= 2 && Owned(5)))},
        {4, !Owned(11) && fresh(4) && (tier == 4 || (tier <= 3 && Owned(5) && Owned(8)))},
        {5, !Owned(0) && fresh(5) && (tier == 5 || (tier <= 4 && Owned(5) && Owned(8) && Owned(11)))},
    }};
    for (const Choice& choice : choices) {
        if (!choice.allowed) continue;
        container.currentOfferContentID = choice.contentId;
        return true;
    }
    return false;
}

// --- what the game reports ---

void SpecialOfferManager::NewTierUnlocked() {
    // Raises the flag without starting or saving anything; the next TryActivateOffer acts on it.
    specialOfferContainer().newTierUnlocked = true;
}

void SpecialOfferManager::BoughtGun(int gunNumber, bool saveNow) {
    const Type type = activeOffer();
    if (type != Type::StarterPack && type != Type::LimitedTimeOffer) return;
    if (GetCurrentOfferID() >= GameDataHolder::specialOffers.Count()) return;
    const SpecialOffer* row = currentOffer();
    if (row == nullptr || !row->offerItems) return;
    // Only the row's first gun is compared.
    for (const SpecialOffer::OfferItem& item : *row->offerItems) {
        if (!item.isGun) continue;
        if (item.itemID < 0 || item.itemID != gunNumber) return;
        SetActiveOffer(Type::None, saveNow);
        // While a starter pack has this status, the first path of CheckLTOConditions stays shut,
        // whereas CheckExtraCashConditions accepts it.
        specialOfferContainer().ChangeCurrentStatus(OfferStatus::ForceEnd);
        // A countdown left running would later mark the entry ExtendedActive and fire onComplete a
        // second time.
        StopTimer();
        onComplete.Fire();
        return;
    }
}

void SpecialOfferManager::ResetTimer() {
    StopTimer();
    // Fired before Run, so that listeners end up with the seconds Run reports rather than with the
    // -1.
    updateTimer.Fire(-1);
    Run();
}

// Unlike BoughtGun, this does not fire onComplete; listeners hear of the end through
// onOfferChanged.
void SpecialOfferManager::ForceOfferEnd() {
    SetActiveOffer(Type::None);
    specialOfferContainer().ChangeCurrentStatus(OfferStatus::ForceEnd);
    StopTimer();
}

void SpecialOfferManager::DebugRunOffer(SpecialOfferType type, int offerID) {
    SpecialOfferContainer& container = specialOfferContainer();
    // One less than the present count, for the starter pack too, so that the unforced popup at the
    // end of this function passes the session test straight away.
    const int session = SaturatingSubtract(PlayerData::prefs().sessionCnt, 1);
    switch (type) {
        case Type::StarterPack:
            container.currentOfferContentID = STARTERPACK_OFFER_ID;
            StartOffer(STARTERPACK_OFFER_ID, Tuning::kStarterPackDuration.Get(), session);
            if (const auto end = container.GetCurrentOfferEndTime())
                container.starterPackEndTime = end->AddHours(Tuning::kStarterPackEndTimeLock.Get());
            break;
        case Type::LimitedTimeOffer:
            container.currentOfferContentID = offerID;
            StartOffer(offerID, Tuning::kLimitedTimeOfferDuration.Get(), session);
            break;
        case Type::DiamondDiscount:
            ActivateDiscountPack();
            break;
        case Type::ExtraCash:
            ActivateExtraCash();
            break;
        // None lands here as well and throws before SetActiveOffer is reached.
        default:
            throw std::out_of_range("type");
    }
    SetActiveOffer(type);
    Run();
    if (Global::ActivePage() == Global::MenuPages::Main) TryShowMenuPopup();
}

// --- timing ---

void SpecialOfferManager::Run() {
    if (!PlayerPrefsController::prefsContainer) return;  // no record, no offer to count down
    SpecialOfferContainer& container = specialOfferContainer();
    const std::optional<engine::DateTime> end = container.GetCurrentOfferEndTime();
    if (!end) return;
    const engine::DateTime now = engine::DateTime::Now();
    const std::optional<engine::DateTime> start = container.GetCurrentOfferStartTime();
    // A start far in the future means the clock was moved back, which would lengthen the offer.
    // With a start on the 10th at 12:00, a clock showing the 9th at 11:00 is 25 hours behind and
    // ends it; 23 hours behind is tolerated. Start years before 1900 are left out of the test.
    if (start && start->Year() >= 1900 && (*start - now).TotalHours() > kClockSetBackHours) {
        ForceOfferEnd();
        return;
    }
    const double remaining = (*end - now).TotalSeconds();
    // Stopped before a new countdown is launched, since two routines would both feed updateTimer
    // and both finish the offer.
    StopTimer();
    if (remaining > 0) {
        offerStatus = OfferStatus::Active;
        container.ChangeCurrentStatus(OfferStatus::Active);
        // The fraction is cut off, so 90.7 seconds count as 90. Listeners get this value at once
        // instead of waiting for the routine's first step.
        const auto lock = static_cast<float>(static_cast<long long>(remaining));
        updateTimer.Fire(lock);
        timerIEnumerator = RoutineManager::LaunchRoutine(TimerUpdateC(lock));
        return;
    }
    const engine::DateTime lastChanceEnd = end->AddHours(Tuning::kLastChanceOfferTime.Get());
    // With an end at 18:00 and two last-chance hours, 19:00 falls in this phase and 20:00 sharp is
    // expired. No countdown runs in it, so its end is noticed at the next Run, or earlier when the
    // popup closes.
    if (lastChanceEnd > now) {
        container.ChangeCurrentStatus(OfferStatus::ExtendedActive);
        offerStatus = OfferStatus::ExtendedActive;
        return;
    }
    SetActiveOffer(Type::None);
    container.ChangeCurrentStatus(OfferStatus::Expired);
    offerStatus = OfferStatus::NotActive;
}

engine::Routine SpecialOfferManager::TimerUpdateC(float lockTime) {
    double elapsed = 0;
    double last = engine::Time::time();
    // Because of the <=, a lock of 0 seconds still takes one step before the active period ends.
    while (elapsed <= lockTime) {
        co_await engine::WaitSeconds(kTimerStepSeconds);
        const double now = engine::Time::time();
        // Adds the time that really passed, not the nominal step, so slow frames do not stretch
        // the countdown.
        elapsed += now - last;
        last = now;
        // The last value can fall slightly below zero: with a lock of 90 and 90.3 seconds elapsed,
        // listeners receive -0.3.
        updateTimer.Fire(static_cast<float>(lockTime - elapsed));
    }
    // The active kind is kept, since the offer can still be bought in its last chance. Both
    // statuses are set before onComplete, so listeners see the new phase.
    offerStatus = OfferStatus::ExtendedActive;
    specialOfferContainer().ChangeCurrentStatus(OfferStatus::ExtendedActive);
    onComplete.Fire();
}

void SpecialOfferManager::StopTimer() {
    if (timerIEnumerator && RoutineManager::instance) RoutineManager::Instance().StopC(timerIEnumerator);
    timerIEnumerator = {};
}

// --- popups ---

bool SpecialOfferManager::TryShowMenuPopup() {
    switch (Global::ActivePage()) {
        case Global::MenuPages::Main:
            return TryShowMenuPopupResults(false);
        case Global::MenuPages::Map:
            return TryShowMapPopup(false);
        default:
            return false;
    }
}

void SpecialOfferManager::TryShowOfferPopup() {
    (void)TryShowMenuPopup();
}

bool SpecialOfferManager::TryShowMenuPopupResults(bool force) {
    SpecialOfferContainer& container = specialOfferContainer();
    const bool mainDone = TutorialManager::IsMainDone();
    // Until the main tutorial is done, force alone opens the popup; afterwards a count stored
    // below the present session does too.
    const bool allowed =
        mainDone ? (container.activationSession < PlayerData::prefs().sessionCnt || force) : force;
    if (!allowed) return false;
    switch (container.activeOffer) {
        case Type::StarterPack:
            // Records that the pack has been presented, which makes TryShowMapPopup count visits
            // before showing it again.
            container.starterPackShowAfterTut = true;
            ShowSpecialOffer(container.currentOfferContentID);
            return true;
        case Type::LimitedTimeOffer:
        case Type::ExtraCash:
            ShowSpecialOffer(container.currentOfferContentID);
            return true;
        case Type::DiamondDiscount:
            // At the cap the result is still true although nothing is shown. With a cap of 3,
            // unforced calls show the popup at counts 0, 1 and 2; forced calls ignore the cap and
            // are not counted.
            if (!force && container.diamondPopupCnt >= Tuning::kDiamondDiscountAutoPopupCap.Get())
                return true;
            if (!force) ++container.diamondPopupCnt;
            ShowSpecialOffer(container.currentOfferContentID);
            SaveNow();
            return true;
        default:
            return false;
    }
}

bool SpecialOfferManager::TryShowMapPopup(bool /*force*/) {
    PopupHelper::isPopupAfterClose = false;
    SpecialOfferContainer& container = specialOfferContainer();
    const Type type = container.activeOffer;
    if (type != Type::LimitedTimeOffer && type != Type::StarterPack) return false;
    ++offerShowCnt;
    // Setting the count back to zero makes the visits count from the end of this part of the
    // tutorial.
    if (static_cast<int>(TutorialManager::step) <= kMapTutorialStep) {
        offerShowCnt = 0;
        return false;
    }
    // With a tuning value of 3, two calls wait and the third shows the popup and restarts the
    // count. A starter pack not yet presented skips the wait.
    const bool waits = type == Type::LimitedTimeOffer
                           ? offerShowCnt < Tuning::kLimitedTimeOfferAfterNMissionsPlayedPopUp.Get()
                           : container.starterPackShowAfterTut &&
                                 offerShowCnt < Tuning::kStarterPackAfterNMissionsPlayedPopUp.Get();
    if (waits) {
        PopupHelper::FadeOut();
        return false;
    }
    if (type == Type::StarterPack) container.starterPackShowAfterTut = true;
    offerShowCnt = 0;
    ShowSpecialOffer(container.currentOfferContentID);
    return true;
}

// Predicts TryShowMapPopup without changing anything. The + 1 stands for the increment that call
// makes first, so both conditions have to be changed together.
bool SpecialOfferManager::WillShowPopup() {
    const SpecialOfferContainer& container = specialOfferContainer();
    const bool pastTutorial = static_cast<int>(TutorialManager::step) > kMapTutorialStep;
    switch (container.activeOffer) {
        case Type::LimitedTimeOffer:
            return pastTutorial &&
                   offerShowCnt + 1 >= Tuning::kLimitedTimeOfferAfterNMissionsPlayedPopUp.Get();
        case Type::StarterPack:
            return pastTutorial && (!container.starterPackShowAfterTut ||
                                    offerShowCnt + 1 >= Tuning::kStarterPackAfterNMissionsPlayedPopUp.Get());
        default:
            return false;
    }
}

void SpecialOfferManager::ShowSpecialOffer(int contentId) {
    // The request is dropped while a popup animates, not queued for later.
    if (PopupHelper::popupAnimationCounter() > 0) return;
    const SpecialOffer* row = GameDataHolder::specialOffers.Find(contentId);
    if (row == nullptr) return;
    DropOfferGun();
    const PopupSpecialOfferEntries entries = EntriesWithActions(*row);
    PopupHelper::ShowSpecialOfferPopup(*row, entries, [](engine::GameObject&) {});
    engine::Log(std::string(kLogTag) + "offer " + std::to_string(contentId) + " shown");
    // Registered once the offer's popup is the one shown: a popup it replaced
    // closes inside the call above and would run (and take) a close action
    // registered before it.
    const PopupHelper* manager = PopupHelper::Instance();
    if (manager != nullptr && dynamic_cast<PopupSpecialOfferController*>(manager->activePopupController()))
        RegisterLastChanceClose();
}

void SpecialOfferManager::RegisterLastChanceClose() {
    PopupHelper::SetOnClose([] { CloseInLastChance(); }, false);
}

PopupSpecialOfferEntries SpecialOfferManager::EntriesWithActions(const SpecialOffer& row) {
    PopupSpecialOfferEntries entries = PreparePopupOfferData(row);
    // The button of a free row just closes the popup, while a priced row's button starts the
    // purchase.
    if (row.isFree) {
        entries.buttonActions.emplace_back([] { PopupHelper::ClosePopup(true, kSlideOut, false); });
    } else {
        entries.buttonActions.emplace_back([] { BuySpecialOffer(); });
    }
    entries.closeAction = [] { PopupHelper::ClosePopup(true, kSlideOut, false); };
    return entries;
}

void SpecialOfferManager::CloseInLastChance() {
    // The phase is tested at closing time, so an offer whose countdown ran out while its popup was
    // open is ended too, and one still active survives the close.
    if (offerStatus != OfferStatus::ExtendedActive) return;
    offerStatus = OfferStatus::NotActive;
    // Written before SetActiveOffer so that the save there includes the expired status.
    specialOfferContainer().ChangeCurrentStatus(OfferStatus::Expired);
    SetActiveOffer(Type::None);
}

// --- buying ---

void SpecialOfferManager::BuySpecialOffer() {
    const SpecialOffer* row = currentOffer();
    if (row == nullptr) return;
    // Clears handlers left by an earlier purchase attempt, which would otherwise run again when
    // this one completes. The new handler is added before Purchase is called, so an immediate
    // completion is not missed.
    ShopController::PurchaseCompleted.Clear();
    ShopController::PurchaseCompleted.Add(+[] {
        PopupHelper::ClosePopup(true, kSlideOut, false);
        OfferPurchased();
    });
    ShopController::Purchase(row->iapID);
}

void SpecialOfferManager::OfferPurchased() {
    engine::Log(std::string(kLogTag) + "offer " + std::to_string(GetCurrentOfferID()) + " bought");
    DropOfferGun();
    SetActiveOffer(Type::None);
    ResetTimer();
}

// --- reminders ---

void SpecialOfferManager::HandleWillLoseFocusLate() {
    // activeOffer answers None while no record is loaded, so this test also keeps the container
    // from being requested too early.
    if (ReminderOf(activeOffer())) TrySetNotificationLate();
}

void SpecialOfferManager::TrySetNotificationLate() {
    const std::optional<Reminder> reminder = ReminderOf(activeOffer());
    const std::optional<engine::DateTime> end = specialOfferContainer().GetCurrentOfferEndTime();
    if (!reminder || !end) return;
    // A slot already past or too close would be dropped by the service, and no
    // reminder would come at all: such slots are skipped for the next one.
    const engine::DateTime earliest = engine::DateTime::Now().AddSeconds(kMinimumLeadMinutes * 60);
    // With an end at 20:00 and the time at 17:30, three hours before is already past, so the
    // reminder goes to 18:00 and its text says 2. At most one is created per call, and none if no
    // slot fits.
    for (const int hours : kNotificationOrder) {
        const engine::DateTime fire = end->AddHours(-hours);
        if (!(fire > earliest)) continue;
        // The slot key joins day and hour: the 14th at 18:00 gives 1418. A taken or restricted
        // hour moves on to the next candidate.
        if (!NotificationMain::HoursIsEmpty(fire.Day() * 100 + fire.Hour()) ||
            NotificationMain::IsRestrictedHours(fire))
            continue;
        NotificationMain* notifications = NotificationMain::Instance.Get();
        if (notifications == nullptr) return;
        const std::string h = std::to_string(hours);
        notifications->CreateNotification(fire, StringManager::Get(reminder->title),
                                          StringManager::Get(reminder->text, {h}), reminder->id);
        return;
    }
}

// Restores the static members; the container belongs to the player record and is not touched.
void SpecialOfferManager::ResetForTesting() noexcept {
    offerStatus = OfferStatus::NotActive;
    updateTimer.Clear();
    onComplete.Clear();
    onOfferChanged.Clear();
    timerIEnumerator = {};
    offerShowCnt = 0;
}
