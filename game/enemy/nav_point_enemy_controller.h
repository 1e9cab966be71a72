#pragma once
// The base of every enemy of a mission: its live stats from its table row
// and the mission's bonuses, the route points it walks between, its QTE
// state, its own time scale on each timeline it follows, and the desired
// position and rotation that the movement writes and the per-frame update
// smooths the body towards. The ground, zombie and underwater kinds derive
// from it and fill in the movement routines.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/core/event_delegate.h"
#include "game/core/time_manager.h"
#include "game/enemy/bezier_curve_3d.h"
#include "game/enemy/enemy.h"
#include "game/enemy/point.h"
#include "game/mission/basic_mission.h"
#include "game/shot/hit_box_type.h"

class ArrowPointer;
class DRCHitInfo;
class DRCM;
class EnemyAnimatorNew;
class EnemyMovement;
class EnemyProperties;
class EnemySounds;
class HPBar;
namespace engine {
struct RaycastHit;
}
class NavPointRoute;
class BaseSpawner;

enum class EnemyType { Ground = 0, Underwater = 1, Zombie = 2 };

class NavPointEnemyController : public engine::Component, public ITime {
public:
    enum class EnemyState { Normal = 0, QTEQueued = 1, QTEPart1 = 2, QTEPart2 = 3, Death = 4 };
    enum class MoveType { None = 0, Forward = 1, Turning = 2, ToPlayer = 3, Death = 4 };

    struct EnemyStats {
        [[nodiscard]] bool IsTargetEnemy() const;

        int id = 0;
        std::string name;
        TypesOfEnemies type = TypesOfEnemies::Prey;
        float hp = 0;
        float maxHP = 0;
        float normalSpeed = 0;  // animator "Speed" units for walkers, world units per second underwater
        float actionSpeed = 0;
        float alertCooldown = 0;  // seconds
        float qtePart1SuccsessAngleMod = 0;
        float qtePart2SuccsessRadiusMod = 0;
        float qtePart2DropSpeedMod = 0;
    };

public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void OnQuit() override;
    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // timelines (ITime)
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;
    // The scale of the timeline the enemy follows now.
    [[nodiscard]] virtual float GetTimeScale() const;
    // The stored scale of one timeline; 1 for those the enemy keeps none of.
    [[nodiscard]] float GetTimeScale(TimeManager::Timelines timeline) const;
    [[nodiscard]] bool IsTimeActive() const { return GetTimeScale() > 0; }

public:  // the kind's rules
    virtual void ResetQTE() {}
    [[nodiscard]] virtual EnemyType Type() const { return EnemyType::Ground; }
    [[nodiscard]] virtual bool UseGravity() const { return true; }
    [[nodiscard]] virtual float TimeToQTE() = 0;
    [[nodiscard]] virtual float GetSpeed() const;
    [[nodiscard]] virtual float GetSpeedModificator() const;
    virtual void ReInitialize();
    virtual void StartLogic();
    [[nodiscard]] virtual Point::DeathSide GetDeathSide() const { return Point::DeathSide::Both; }
    virtual void Reset();
    [[nodiscard]] virtual Point* GetNextPoint(Point* point, const Point* bannedPoint) const;
    virtual engine::Routine MoveForward();
    virtual engine::Routine Turning();
    [[nodiscard]] virtual bool WillStartQTE(float /*seconds*/) { return false; }
    virtual void UpdatePoints();
    virtual engine::Routine MoveToPlayer(BezierCurve3D bezier);
    virtual void ResetMoveToPlayer(float /*distance*/, float /*animTime*/) {}
    virtual void UnsetShootEvent() {}
    virtual void Attack() {}
    virtual void UpdateForwardData() {}
    virtual void StartAlertRoute();
    virtual void OnAlerted() {}
    virtual void OnStuned() { isStuned = true; }
    virtual void GoToQTE(float /*slowTime*/) {}
    virtual void Death(HitBoxType hitType);
    virtual void QTEDeath(HitBoxType hitType);

public:  // shot resolution
    // The skinned body hit mesh that shots and the crosshair ray test; none
    // until the body is set up.
    // A body mesh set by hand wins over the one of the enemy's properties.
    [[nodiscard]] DRCM* GetBodyHitBox() const noexcept;
    engine::Ref<DRCM> bodyHitBox;

public:  // damage and death
    // Kills exactly when hp falls to 0 or below; later damage is ignored.
    void ApplyDamage(float damage, HitBoxType hitType);
    // Steps of the death animations, called by name from animation data.
    void DestroyDino();
    void RemoveEnemyFromList();
    void DeathSound();
    void DelayedPostGame();
    void HitSound();
    // A hit effect for a physics-ray hit; it is destroyed when it has played.
    void HitParticles(const engine::RaycastHit& hit);
    // The same effect at a mesh hit: its point, along its normal.
    void HitParticles(const DRCHitInfo& hit);
    // A copy of hitParticles at the point, destroyed once it has played.
    void ShowHitEffect(engine::Transform* parent, engine::Vector3 point, engine::Vector3 normal);

public:  // attack and QTE hooks
    void StartAttacking();
    void PrepareForQTE();
    void FreezePlayer();
    void EnablePlayerMove();
    void RotateTowardsPlayer();
    // The stun's slow motion: 0.2 of the speed for `time` seconds of running global time.
    void SlowMotion(float time);

public:  // HP bar, arrow, outline, shadows
    void EnableHPBar();
    void DisableHPBar();
    void HideHPBarInstant();
    void SetHpBar(float percent);
    void UpdateHpBar() { SetHpBar(GetPrecentHP()); }
    [[nodiscard]] float GetPrecentHP() const { return stats.hp / stats.maxHP; }
    void DisableShowingHPBar();
    void EnableShowingHPBar() { canShowHP = true; }
    void SetArrowPointer(ArrowPointer* pointer);
    void SetupPointingArrow();
    void OnFocused();
    void OnFocusLost();
    void EnableShadows();
    void ReleasePooledObjects();
    void LockOutline();
    void UnlockOutline();
    void BecameVisible();
    void BecameInvisible();

public:  // set-up by the spawners
    // Stats from the enemies-table row and the running mission's bonuses.
    void UpdateEnemyStats(int enemyID, bool bonusStatsEnabled, bool alert,
                          const BasicMission::EnemySpawnData& spawnerData);
    void UpdateEnemyStats(int enemyID, bool bonusStatsEnabled, NavPointRoute* route, bool alert,
                          const BasicMission::EnemySpawnData& spawnerData);
    void OnCreated();
    void Init();
    void ChangeEnemyState(EnemyState newState);

public:  // queries
    [[nodiscard]] bool IsDead() const noexcept { return stats.hp <= 0; }
    [[nodiscard]] bool IsZombie() const noexcept { return stats.id == 1; }
    [[nodiscard]] int GetEnemyID() const noexcept { return stats.id; }
    [[nodiscard]] bool IsTargetEnemy() const { return stats.IsTargetEnemy(); }
    [[nodiscard]] static bool IsFreelance();
    [[nodiscard]] static bool IsBoss();
    [[nodiscard]] float GetDistanceToPlayer();
    [[nodiscard]] float GetTimeVisible() const;
    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] float GetQTESlow() const noexcept { return qteSlow; }
    [[nodiscard]] bool isAlerted() const noexcept { return _isAlerted; }
    void SetAlerted(bool value);
    [[nodiscard]] bool IsMoving() const noexcept { return move; }
    [[nodiscard]] bool IsTurning() const noexcept { return isTurning; }
    [[nodiscard]] const Point::TurnHandle& CurrentTurnData() const noexcept { return currentTurnData; }
    [[nodiscard]] Point* CurrentPoint() const noexcept { return currentPoint.Get(); }
    [[nodiscard]] Point* NextPoint1() const noexcept { return nextPoint1.Get(); }
    [[nodiscard]] Point* NextPoint2() const noexcept { return nextPoint2.Get(); }
    void SetCurrentPoint(Point* point) { ReplacePoint(currentPoint, point); }
    void SetNextPoint1(Point* point) { ReplacePoint(nextPoint1, point); }
    void SetNextPoint2(Point* point) { ReplacePoint(nextPoint2, point); }
    // Whether the enemy is on the timeline now (it joins and leaves them itself).
    [[nodiscard]] bool IsOnTimeline(TimeManager::Timelines timeline) const noexcept;

public:  // animator pass-throughs
    [[nodiscard]] float GetCurrentAnimatorTime(int layer) const;
    void SetAnimatorTrigger(std::string_view triggerName);
    void ResetTrigger(std::string_view triggerName);
    void SetAnimatorBool(std::string_view parameter, bool value);
    void ApplyAnimatorRate();

public:  // route walking
    void SetStartData();
    void ForcePosition();
    [[nodiscard]] std::vector<Point*> GetPointList(Point* point, bool idle, const Point* bannedPoint) const;
    [[nodiscard]] static Point::TurnHandle GetTurnData(Point* p1, Point* p2, Point* p3);
    // The same turn, unshared: valid while the route's tables stay as they are.
    [[nodiscard]] static const Point::TurnData* FindTurnData(const Point* p1, const Point* p2,
                                                             const Point* p3);
    void SetTurnData();
    void RecalculatePoints();
    void StartMove();
    void StopMove();
    void StopAll();
    void OnMoveEnd(Point* previous, Point* current);
    // The curve's point `distance` along it; `end` tells whether the end is reached.
    [[nodiscard]] engine::Vector3 MoveOnCurve(const BezierCurve3D& bezier, float distance, bool& end);
    [[nodiscard]] engine::Vector3 CheckGravity(engine::Vector3 pos) const;
    void MoveWithAnim();
    void StartAnimatorSpeedAccelerate(float time, float newSpeed);

protected:  // routines
    engine::Routine Move();
    engine::Routine MoveWithAnimC();
    engine::Routine AnimatorSpeedAccelerate(float oldSpeed, float newSpeed, float acceleration);
    engine::Routine DelayerDestroy(float time);
    engine::Routine EndSlowMotion(float time);
    engine::Routine PlayRoar();

protected:
    void JoinTimeline(TimeManager::Timelines timeline, bool launchSetTimeEvent);
    void LeaveTimeline(TimeManager::Timelines timeline);
    void LeaveQTETimelines();
    void ReplacePoint(engine::Ref<Point>& slot, Point* point);
    void FollowGround();
    [[nodiscard]] static engine::Vector3 PlayerPosition();
    [[nodiscard]] float ShotAngle() const;
    void ReportDeath(HitBoxType hitType);
    // The scale of the timeline the enemy's state follows, `walkScale` standing
    // for the enemy's own timeline; every one is capped by the global timeline.
    [[nodiscard]] float StateTimeScale(float walkScale) const;

public:  // template data and state, in the record's order
    MoveType moveType = MoveType::None;
    engine::Ref<EnemyMovement> em;
    engine::Ref<EnemyAnimatorNew> enemyAnimator;
    float boundSize = 0;
    engine::Ref<EnemyProperties> properties;
    EnemyStats stats;
    engine::Ref<engine::GameObject> hitParticles;
    engine::Ref<EnemySounds> enemySounds;
    float length = 0;
    engine::Ref<BaseSpawner> enemySpawner;
    float speedModificator = 1;
    engine::Ref<NavPointRoute> navPointRoute;
    bool _isAlerted = false;
    float qteDistance = 12;
    bool isStuned = false;
    float lastEnemyTime = 1;
    float qteSlow = 0.1f;
    float enemyStartMinTime = 0.2f;
    float enemyStartMaxTime = 1.5f;
    float rotSpeed = 50;          // degrees per second
    float positionSmooth = 0.1f;  // seconds
    engine::Vector3 velocity;
    engine::Routine slowMorionRoutine;
    engine::Ref<engine::Transform> tr;
    engine::Vector3 desiredPosition;
    engine::Ref<engine::Transform> dinoCenter;
    float killCamScaleMultiplier = 1;
    engine::Quaternion desiredRotation = engine::Quaternion::identity();
    engine::Quaternion rotation = engine::Quaternion::identity();
    float distanceToPlayer = -1;  // -1: not computed this frame
    bool isUnderwater = false;
    bool move = false;
    Point::TurnHandle currentTurnData;
    engine::Vector3 nextTargetPosition;
    bool attackRouteSelected = false;
    engine::Ref<Point> currentPoint;
    engine::Ref<Point> nextPoint1;
    engine::Ref<Point> nextPoint2;
    int currentCurveDistanceIndex = 0;
    bool isTurning = false;
    engine::Ref<ArrowPointer> arrowPointer;
    engine::Ref<HPBar> hpBar;
    bool canShowHP = true;
    bool isQuiting = false;
    float normalSpeedMod = 1;
    float alertSpeedMod = 1;
    float alertBoostMod = 1;
    float timeScaleGlobal = 0;
    float timeScaleEnemy = 0;
    float timeScaleQTE = 0;
    float timeScaleDeathQTE = 0;
    EnemyState enemyState = EnemyState::Normal;
    EventExtensions::EventDelegate<> onDeath;
    bool isShowcase = false;
    bool isBossPresentation = false;
    bool initialized = false;
    bool isNextQteDino = false;

private:
    std::array<int, TimeManager::kTimelineCount> joinedTimelines{};  // registrations held per timeline
};
