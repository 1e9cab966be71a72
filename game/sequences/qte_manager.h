#pragma once
// The director of the QTE attack sequence. A predator that reaches the player
// calls PreStart (through the mission controller); the manager slows the
// enemies, picks the organ to hit, works out the difficulty and runs its
// parts one after the other, each started with the callback that leads on:
//
//   pre-part (zoomed or not) -> StartPart1 -> part 1 -> Part1Ended
//     -> won:    success part -> EndQTE                (RestoreIngame on its camera switch)
//                chained success part -> StartNextQTE -> preparation part -> StartNewPart1 -> part 1
//     -> lost:   death part -> EndGameplay
//
// Attackers that arrive during a sequence wait frozen in the queue; the
// manager also looks ahead for a hunter about to arrive and re-times it.
// A scene without the QTE parts cannot run a sequence: PreStart only
// records the request there.

#include <deque>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/core/reset_handler.h"
#include "game/core/time_manager.h"
#include "game/sequences/qte_configuration.h"
#include "game/shot/hit_box_type.h"

namespace engine {
class Transform;
}
namespace LUTSystem {
class SceneLUT;
}
class NavPointEnemyController;
class EnemyProperties;
class EnemySounds;
class QTEGui;
class QTEBreakPartManager;
class QTEPrePartManager;
class QTEZoomedPrePartManager;
class QTEPart1Manager;
class QTEDeathPart;
class QTESuccessPart;
class QTESuccessPartNextQTE;
class QTEPreparePart1Manager;

class QTEManager final : public engine::Component, public IReset, public ITime {
public:
    enum class QTEState {
        NotStarted = 0,
        PrePart = 1,
        FirstPart = 2,
        BreakPart = 3,   // never entered
        SecondPart = 4,  // never entered
        Ended = 5,
        Success = 6,
        SuccessStartNew = 7
    };

public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnQuit() override { applicationIsQuitting = true; }
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // timeline (only the scale is kept) and reset
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;
    void ResetToDefault() override;

public:  // queries
    // 1 while there is no director.
    [[nodiscard]] static float GetPart2Slow();
    [[nodiscard]] static bool IsActive() noexcept { return isActive; }
    // Whether the organ hit kills the current attacker; with no attacker the
    // answer is `possibleToWin` (true unless the scene says otherwise).
    [[nodiscard]] bool QtePossibleToWin() const;
    [[nodiscard]] bool CanInflictEnoughDamage() const;
    [[nodiscard]] HitBoxType GetSelectedHitBox() const noexcept { return selectedTargetHitBox; }
    [[nodiscard]] NavPointEnemyController* GetCurrentQTEEnemy() const { return currentQTEEnemy.Get(); }
    [[nodiscard]] engine::Transform* GetTarget() const { return targetFocusPoint.Get(); }
    [[nodiscard]] QTEState GetState() const noexcept { return state; }
    [[nodiscard]] size_t QueuedCount() const noexcept { return queuedEnemies.size(); }
    // One sequence's length in seconds, with or without the pre-part.
    [[nodiscard]] float GetSingleQTETime(bool usePreTime) const;

public:  // commands
    void Init(LUTSystem::SceneLUT* lut);
    // An attacker asks for its QTE: started, or queued while another runs.
    void PreStart(NavPointEnemyController& attacker);
    [[nodiscard]] HitBoxType SelectOrgan(const EnemyProperties* properties) const;
    void UpdateModificators();
    void FindEnemiesInRange(bool usePreTime);

public:  // completion callbacks and scene-bound calls
    void StartPart1();
    void Part1Ended();
    void Win();
    void EndQTE();
    void RestoreIngame();
    void StartNextQTE();
    void StartNewPart1();
    void PrepareQTEDeath(int endType);
    void EndGameplay();
    void RestartPart1();
    void ShowQteGUI();
    void ShowTapButtonGUI();
    void EnableTap();
    void QTEButtonTap();
    void BulletHit();
    void BulletMiss();

public:
    static inline engine::Ref<QTEManager> instance;
    static inline bool isActive = false;  // a QTE sequence runs (the manager's qteActive)
    static inline EventExtensions::EventDelegate<> onQTEEnded;
    static inline EventExtensions::EventDelegate<> onQTEStarted;
    static void ResetForTesting() noexcept {
        instance = nullptr;
        onQTEEnded = {};
        onQTEStarted = {};
        isActive = false;
    }

public:  // scene data
    QTEConfiguration qteConfig;
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<LUTSystem::SceneLUT> sceneLUT;
    engine::Ref<QTEBreakPartManager> BreakPartManager;  // held, never started
    engine::Ref<QTEPrePartManager> prePartManager;
    engine::Ref<QTEZoomedPrePartManager> zoomedPrePartManager;
    engine::Ref<QTEPart1Manager> part1Manager;
    engine::Ref<QTEDeathPart> deathPart;
    engine::Ref<QTESuccessPart> successPartManager;
    engine::Ref<QTESuccessPartNextQTE> successPartNextQTEManager;
    engine::Ref<QTEPreparePart1Manager> preparePart1Manager;
    float qteEnemySlow = 0.02f;  // Enemy timeline scale during a sequence
    float timeToNextQTE = 0.5f;  // seconds of look-ahead for the next attacker

public:  // state
    engine::Ref<NavPointEnemyController> currentQTEEnemy;
    engine::Ref<EnemySounds> currentQTEEnemySound;
    HitBoxType selectedTargetHitBox = HitBoxType::Any;
    engine::Ref<engine::Transform> targetFocusPoint;
    QTEState state = QTEState::NotStarted;
    bool applicationIsQuitting = false;
    bool canHitEnemy = false;
    bool LongAbsence = false;
    std::deque<engine::Ref<NavPointEnemyController>> queuedEnemies;
    engine::Ref<NavPointEnemyController> nextQteEnemy;
    float dinoPart1SuccsessAngleMod = 0;
    float part1SuccessAngleMod = 0;  // 0..1: part-1 pass threshold
    float SpeedQte = 1;              // the attacker's drop-speed factor
    float globalTimeScale = 1;
    bool possibleToWin = true;
    engine::Ref<NavPointEnemyController> requestedAttacker;  // the last PreStart's attacker
    int preStartRequests = 0;

private:
    [[nodiscard]] bool HasParts() const;
    [[nodiscard]] bool TryQueueEnemy(NavPointEnemyController& enemy);
    void SetCurrentEnemy(NavPointEnemyController* enemy);
    void SetupEnemy();
    void SelectTarget(NavPointEnemyController& enemy);
    void StartPrePart();
    void StartPrePartZoomed();
    // Either pre-part (camera flight to the target) with this QTE's set-up; part 1 follows it.
    template <class PrePart>
    void RunPrePart(PrePart& part);
    void RunPart1();
    [[nodiscard]] bool MoveToNextQTE();
    [[nodiscard]] NavPointEnemyController* GetNextEnemy();
    void SuccessPart();
    void SuccessPartStartNextQTE();
    void ReInitialize();
    void HitSelectedOrgan();
    void CheckConfiguration() const;
    void FindHero();
    [[nodiscard]] NavPointEnemyController* BestHunter(float window, bool skipQueued, float& bestTime) const;
    [[nodiscard]] static TimeManager& Time();
};
