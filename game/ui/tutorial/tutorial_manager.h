#pragma once
// The player's tutorial progress for the whole run: the main track of sparse
// steps, six side tracks and the completed tutorial events, with the checks
// by which controls lock and unlock themselves, five change events and the
// progress's saved form (two ";" texts of the saved record). All progress is
// class-wide; the one manager object only owns the load.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/ui/tutorial/tutorial_steps.h"

class TutorialManager final : public engine::Component {
public:  // the manager object
    // The manager object, made first when there is none; none once the
    // tutorial is all done.
    [[nodiscard]] static TutorialManager* Instance();
    static void Create();
    void Init();
    static void StartTutorial();
    void DebugSetStep(TutorialStep value);  // raises nothing, writes the record
    [[nodiscard]] std::string GetTag() const { return std::string(kLogTag); }

public:  // the saved form; Load runs once per process
    static void Load();
    // Writes both texts into the record; `save` also writes the record to storage.
    static void Save(bool save);

public:  // changes; each raises its track's event, also for an unchanged value
    static void ChangeStep(TutorialStep value);
    static void ChangeInfravisionStep(InfravisionTutStep value);
    static void ChangeBoostStep(BoostTutStep value);
    static void ChangeQTEStep(QTETutStep value);
    static void ChangePowerRechargerStep(PowerRechargerTutStep value);  // also writes the record
    static void TutorialEventCompleted(TutorialEvent value);
    static void ResetProgress();

public:                                                                 // checks
    [[nodiscard]] static bool StepIsDone(TutorialStep value) noexcept;  // strictly before the main step
    [[nodiscard]] static bool InfraStepIsDone(InfravisionTutStep value) noexcept;
    [[nodiscard]] static bool CurrentStep(TutorialStep value) noexcept;
    [[nodiscard]] static bool IsMainDone() noexcept;
    [[nodiscard]] static bool IsAllDone() noexcept;
    [[nodiscard]] static bool IsQTETutActive();
    [[nodiscard]] static bool IsEventCompleted(TutorialEvent value) noexcept;

public:  // the saved texts
    [[nodiscard]] static std::string EventsText();
    [[nodiscard]] static std::string StateText();
    // The boost lesson restarts from its page hint: what is kept of a boost step across runs.
    [[nodiscard]] static BoostTutStep SavedBoostStep(BoostTutStep value) noexcept;

    static void ResetForTesting() noexcept;

public:  // class-wide state
    static constexpr std::string_view kLogTag = "[TutorialManager] ";
    static inline engine::Ref<TutorialManager> instance;
    static inline TutorialStep step = TutorialStep::NotStarted;
    static inline InfravisionTutStep infravisionStep = InfravisionTutStep::NotTrigerred;
    static inline PowerRechargerTutStep rechargerStep = PowerRechargerTutStep::NotTrigerred;
    static inline QTETutStep qteStep = QTETutStep::NotTrigerred;
    static inline BoostTutStep boostStep = BoostTutStep::NotTrigerred;
    static inline BountyTutStep bountyStep = BountyTutStep::NotTrigerred;  // no event, no save
    static inline DailyMissionTutStep dailyMissionStep =
        DailyMissionTutStep::NotTrigerred;                     // no event, no save
    static inline std::vector<TutorialEvent> completedEvents;  // in completion order, no repeats
    static inline bool boostTutControlEnabled = false;         // boost tap areas accept taps; not saved
    static inline bool zoomInCompleted = false;                // not saved
    static inline bool loadedPrefs = false;

    static inline EventExtensions::EventDelegate<TutorialStep> StepChangedEvent;
    static inline EventExtensions::EventDelegate<InfravisionTutStep> InfravisionStepChangedEvent;
    static inline EventExtensions::EventDelegate<BoostTutStep> BoostStepChangedEvent;
    static inline EventExtensions::EventDelegate<QTETutStep> QTEStepChangedEvent;
    static inline EventExtensions::EventDelegate<PowerRechargerTutStep> RechargerStepChangedEvent;

public:  // per object
    // The main step to go back to when the tutorial mission being played is
    // lost (0 = none). Not saved.
    TutorialStep resetStep = TutorialStep::NotStarted;

private:
    static void ReadEvents(std::string_view text);
    [[nodiscard]] static bool ReadState(std::string_view text);  // false: nothing read
    // Every track at its end and every event completed, for a record with
    // progress whose state does not read; the unreadable text is kept.
    static void TakeTutorialAsDone(const std::string& unreadable);
};
