/*
 * Keeps a player's place in the tutorial, turns it into two texts of the saved record and back,
 * and tells listeners when a step changes. The first Instance call creates the manager, whose Init
 * runs Load. Load reads the events, then the state, and ends by resuming, restarting the basics or
 * taking the whole tutorial as done. The Change methods then move a track and fire its event,
 * while Save copies the static fields into the record. Load has to come before Save, which would
 * otherwise overwrite the record with the default steps.
 */
#include "game/ui/tutorial/tutorial_manager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/tutorial/tutorial_step_names.h"

// The progress is static and outlives the manager object, so dropping the object does not clear
// it; ResetForTesting has to put back each field by hand.
static const StaticReset kReset{"TutorialManager", &TutorialManager::ResetForTesting};

namespace {

// StateText writes exactly this many fields and ReadState refuses fewer, so a new track needs a
// change here and in both of them.
constexpr int kStateFieldCount = 7;
// Saved main steps up to here are in the first mission's basics, which restart from their start.
constexpr int kLastInGameBasicsStep = 79;

template <class E>
[[nodiscard]] int Value(E value) noexcept {
    return static_cast<int>(value);
}

// Every change of a tutorial line is heard by its listeners after the line holds the new step.
template <class Step, class Event>
void SetAndTell(Step& line, Event& changed, Step value) {
    line = value;
    // The event gets the parameter and not the line, so a listener that moves the line again
    // during the call does not alter the value being announced.
    changed.Fire(value);
}

// All or nothing: one part that is not an integer rejects the whole text, so "3;x;5" gives no
// numbers instead of a list with shifted positions.
[[nodiscard]] std::optional<std::vector<int>> ParseNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& part : engine::Split(text, ';')) {
        const std::optional<int> number = engine::TryParseInt(part);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

void LogMalformed(std::string_view field, std::string_view text) {
    engine::LogError(std::string(TutorialManager::kLogTag) + "unreadable " + std::string(field) + " \"" +
                     std::string(text) + "\", read as no progress");
}

}  // namespace

TutorialManager* TutorialManager::Instance() {
    // The result can still be null, because Create makes nothing while the main step is
    // TutorialFinished.
    if (!instance) Create();
    return instance.Get();
}

void TutorialManager::Create() {
    if (instance || IsAllDone()) return;
    instance = &GlobalHelper::SpawnScriptInstance<TutorialManager>(PersistentAnchor::Get());
    // Init comes after the assignment because Load may start the tutorial and fire
    // StepChangedEvent. A listener that calls Instance then finds this object instead of spawning
    // a second one.
    instance->Init();
}

void TutorialManager::Init() {
    Load();
}

void TutorialManager::StartTutorial() {
    ChangeStep(TutorialStep::TouchMoveButtons);
}

void TutorialManager::DebugSetStep(TutorialStep value) {
    step = value;
    Save(false);
}

void TutorialManager::Load() {
    if (loadedPrefs) return;
    // Set before the reading starts, so a Load reached again from a step listener returns at once.
    loadedPrefs = true;
    std::string events;
    std::optional<std::string> state;
    bool holdsProgress = false;
    if (const auto& record = PlayerPrefsController::prefsContainer) {
        // Both texts are copied out of the record, so the unreadable state can still be logged
        // after Save has overwritten the record's own text.
        events = record->tutorialEvents.value_or("");
        state = record->tutorialState;
        holdsProgress = record->HoldsProgress();
    }
    if (!events.empty()) ReadEvents(events);
    const bool stateReads = state && !state->empty() && ReadState(*state);
    // A saved 80 (ClaimReward) resumes as it is. A saved 75 (GoToMainMenu) falls through to
    // StartTutorial, which sets the main step back to 10 and leaves the side tracks as read.
    if (stateReads && Value(step) > kLastInGameBasicsStep) return;
    // A state cut short, or dropped by the record's reader for its type, is
    // no proof of a new player: a record with progress would otherwise start
    // the basics and have the start-up wipe it as a new player's.
    if (!stateReads && holdsProgress) {
        TakeTutorialAsDone(state.value_or(""));
        return;
    }
    // Reached with an unreadable state on a record without progress: the text is logged and the
    // tutorial starts from the beginning.
    if (state && !state->empty() && !stateReads) LogMalformed("tutorialState", *state);
    // The side tracks and the events keep what was read.
    StartTutorial();
}

void TutorialManager::TakeTutorialAsDone(const std::string& unreadable) {
    if (!unreadable.empty())
        PlayerPrefsController::KeepReadText("tutorialState \"" + unreadable + "\" does not read",
                                            "the tutorial is taken as done");
    // The fields are set directly, so no change event fires and listeners are not told of this
    // jump to the end.
    step = TutorialStep::TutorialFinished;
    infravisionStep = InfravisionTutStep::InfravisionTutorialComplete;
    rechargerStep = PowerRechargerTutStep::RechargerTutorialComplete;
    bountyStep = BountyTutStep::BountyTutorialCompleted;
    boostStep = BoostTutStep::BoostTutorialComplete;
    qteStep = QTETutStep::QTETutorialComplete;
    dailyMissionStep = DailyMissionTutStep::DailyMissionTutorialCompleted;
    // Events already read keep their place and the missing ones follow in number order: with 5 and
    // 2 completed, the list becomes 5, 2, 1, 3, 4, 6, 7, 8, 9.
    for (int number = 1; number <= kTutorialEventCount; ++number) {
        const auto event = static_cast<TutorialEvent>(number);
        if (!IsEventCompleted(event)) completedEvents.push_back(event);
    }
    engine::LogWarning(std::string(kLogTag) + "no readable tutorial state on a record with progress (\"" +
                       unreadable + "\"): the tutorial is taken as done");
    Save(false);
}

void TutorialManager::ReadEvents(std::string_view text) {
    const std::optional<std::vector<int>> numbers = ParseNumbers(text);
    // One number outside 1 to 9 discards the whole list, so "1;2;12" leaves no completed events,
    // not the two valid ones.
    const bool readable = numbers && std::all_of(numbers->begin(), numbers->end(), [](int number) {
                              return number >= 1 && number <= kTutorialEventCount;
                          });
    completedEvents.clear();
    if (!readable) {
        LogMalformed("tutorialEvents", text);
        return;
    }
    // A repeated event would count twice towards the end of the whole tutorial.
    for (int number : *numbers) {
        const auto event = static_cast<TutorialEvent>(number);
        if (!IsEventCompleted(event)) completedEvents.push_back(event);
    }
}

bool TutorialManager::ReadState(std::string_view text) {
    const std::optional<std::vector<int>> fields = ParseNumbers(text);
    // Nothing is assigned before this check, so a refused text leaves the tracks untouched. Fields
    // past the seventh are ignored, and the values are not range-checked: a step number without an
    // enumerator is kept as it stands.
    if (!fields || fields->size() < kStateFieldCount) return false;
    const std::vector<int>& f = *fields;
    step = static_cast<TutorialStep>(f[0]);
    infravisionStep = static_cast<InfravisionTutStep>(f[1]);
    rechargerStep = static_cast<PowerRechargerTutStep>(f[2]);
    bountyStep = static_cast<BountyTutStep>(f[3]);
    // The boost step is normalised on reading as well as on writing, so a record that holds 4
    // still loads as 3.
    boostStep = SavedBoostStep(static_cast<BoostTutStep>(f[4]));
    qteStep = static_cast<QTETutStep>(f[5]);
    dailyMissionStep = static_cast<DailyMissionTutStep>(f[6]);
    return true;
}

// Without a record this warns and returns, even when `save` is true, so PlayerData::Save is not
// reached.
void TutorialManager::Save(bool save) {
    if (auto& record = PlayerPrefsController::prefsContainer) {
        record->tutorialEvents = EventsText();
        record->tutorialState = StateText();
    } else {
        engine::LogWarning(std::string(kLogTag) + "no saved record to write the progress into");
        return;
    }
    if (save) PlayerData::Save();
}

std::string TutorialManager::EventsText() {
    std::vector<std::string> parts;
    parts.reserve(completedEvents.size());
    for (TutorialEvent event : completedEvents) parts.push_back(std::to_string(Value(event)));
    return engine::Join(";", parts);
}

// The order must match the indexes in ReadState, since the text carries no field names. Main step
// 100 with boost step 4 and the other tracks at 0 gives "100;0;0;0;3;0;0".
std::string TutorialManager::StateText() {
    // Only the saved copy of the boost step is normalised: the lesson running now goes on.
    const std::array<int, kStateFieldCount> fields{Value(step),
                                                   Value(infravisionStep),
                                                   Value(rechargerStep),
                                                   Value(bountyStep),
                                                   Value(SavedBoostStep(boostStep)),
                                                   Value(qteStep),
                                                   Value(dailyMissionStep)};
    std::vector<std::string> parts;
    for (int field : fields) parts.push_back(std::to_string(field));
    return engine::Join(";", parts);
}

// Steps 1 and 2 fall back to 0, and 4 falls back to 3, the step from which the notifier places the
// items cloud again. Applying it twice gives the same result as once, so using it on both load and
// save is harmless.
BoostTutStep TutorialManager::SavedBoostStep(BoostTutStep value) noexcept {
    switch (value) {
        case BoostTutStep::ShowInfo:
        case BoostTutStep::ChooseBoost:
            return BoostTutStep::NotTrigerred;
        case BoostTutStep::ItemsPageTutSetted:
            return BoostTutStep::GoToItemsPage;
        default:
            return value;
    }
}

void TutorialManager::ChangeStep(TutorialStep value) {
    // The session's log follows the player through the lessons; a repeated step is no news.
    if (value != step) {
        engine::Log(std::string(kLogTag) + "step " + std::to_string(static_cast<int>(step)) + " -> " +
                    std::to_string(static_cast<int>(value)) + " (" + std::string(TutorialStepName(step)) +
                    " -> " + std::string(TutorialStepName(value)) + ")");
    }
    // Comes after the log line, which still needs the old step. The record is not written here, so
    // the new step reaches it with the next Save.
    SetAndTell(step, StepChangedEvent, value);
}

void TutorialManager::ChangeInfravisionStep(InfravisionTutStep value) {
    // The lesson runs inside a mission, where the log is the only sign of its progress.
    if (value != infravisionStep) {
        engine::Log(std::string(kLogTag) + "infravision step " +
                    std::to_string(static_cast<int>(infravisionStep)) + " -> " +
                    std::to_string(static_cast<int>(value)) + " (" +
                    std::string(InfravisionStepName(infravisionStep)) + " -> " +
                    std::string(InfravisionStepName(value)) + ")");
    }
    SetAndTell(infravisionStep, InfravisionStepChangedEvent, value);
}

void TutorialManager::ChangeBoostStep(BoostTutStep value) {
    // The boost lesson stops the hunt until the player moves it on; the log shows where it stands.
    if (value != boostStep) {
        engine::Log(std::string(kLogTag) + "boost step " + std::to_string(static_cast<int>(boostStep)) +
                    " -> " + std::to_string(static_cast<int>(value)));
    }
    SetAndTell(boostStep, BoostStepChangedEvent, value);
}

void TutorialManager::ChangeQTEStep(QTETutStep value) {
    SetAndTell(qteStep, QTEStepChangedEvent, value);
}

void TutorialManager::ChangePowerRechargerStep(PowerRechargerTutStep value) {
    SetAndTell(rechargerStep, RechargerStepChangedEvent, value);
    // Runs after the listeners, so whatever progress they changed in response is written too.
    Save(false);
}

void TutorialManager::TutorialEventCompleted(TutorialEvent value) {
    if (!IsEventCompleted(value)) completedEvents.push_back(value);
    // The size can stand for completeness because repeats are kept out: nine entries are nine
    // different events. The main step then jumps to 590 without firing StepChangedEvent, and the
    // Save below records it.
    if (static_cast<int>(completedEvents.size()) == kTutorialEventCount)
        step = TutorialStep::TutorialFinished;
    Save(false);
}

void TutorialManager::ResetProgress() {
    // The reset goes to 100, past the in-game basics. Being above 79, this step is resumed by a
    // later Load once it is saved; this method itself neither saves nor fires events.
    step = TutorialStep::BuyFirstGun;
    infravisionStep = InfravisionTutStep::NotTrigerred;
    rechargerStep = PowerRechargerTutStep::NotTrigerred;
    qteStep = QTETutStep::NotTrigerred;
    boostStep = BoostTutStep::NotTrigerred;
    bountyStep = BountyTutStep::NotTrigerred;
    dailyMissionStep = DailyMissionTutStep::NotTrigerred;
    completedEvents.clear();
}

bool TutorialManager::StepIsDone(TutorialStep value) noexcept {
    // The current step does not count as done: at step 100, GoToWeaponMenu (90) is done and
    // BuyFirstGun (100) is not.
    return Value(value) < Value(step);
}

bool TutorialManager::InfraStepIsDone(InfravisionTutStep value) noexcept {
    return Value(value) < Value(infravisionStep);
}

bool TutorialManager::CurrentStep(TutorialStep value) noexcept {
    // False for every step once the tutorial is finished, even when asked about TutorialFinished
    // itself.
    return !IsAllDone() && step == value;
}

bool TutorialManager::IsMainDone() noexcept {
    // True from 340 on, which includes 590, so a finished tutorial also counts as main done.
    return Value(step) >= Value(TutorialStep::CompletedDailyHunt);
}

bool TutorialManager::IsAllDone() noexcept {
    return step == TutorialStep::TutorialFinished;
}

bool TutorialManager::IsQTETutActive() {
    const int value = Value(qteStep);
    // 0 is not started and 20 is complete, so the range between is the running lesson. The closing
    // steps 17 and 18 still belong to it.
    if (value < 1 || value > 19) return false;
    const QTEManager* qte = QTEManager::instance.Get();
    return qte && qte->QtePossibleToWin();
}

bool TutorialManager::IsEventCompleted(TutorialEvent value) noexcept {
    return std::find(completedEvents.begin(), completedEvents.end(), value) != completedEvents.end();
}

void TutorialManager::ResetForTesting() noexcept {
    instance = nullptr;
    ResetProgress();
    step = TutorialStep::NotStarted;  // before the first start, not at the progress's start
    boostTutControlEnabled = false;
    zoomInCompleted = false;
    // Lets the next Load read the record again.
    loadedPrefs = false;
    StepChangedEvent.Clear();
    InfravisionStepChangedEvent.Clear();
    BoostStepChangedEvent.Clear();
    QTEStepChangedEvent.Clear();
    RechargerStepChangedEvent.Clear();
    // Cleared as well because IsQTETutActive reads it, and a leftover manager would change that
    // answer.
    QTEManager::instance = nullptr;
}
