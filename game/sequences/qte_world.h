#pragma once
// What the QTE sequence asks of the mission, the player, the cameras and the
// hero model, in one place. Each call answers from the running scene's
// objects and does nothing (or gives the neutral answer) where an object is
// missing, so the sequence also runs without a hero model, a weapon rig or a
// mission record.

#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/shot/hit_box_type.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class HeroAim;
class NavPointEnemyController;

class QTEWorld final {
public:
    QTEWorld() = delete;

public:  // the running mission
    // The mission's required zone as its number (0 outside a mission; data may hold values above 5).
    [[nodiscard]] static int KillTypeValue();
    // The mission's QTE factors; 1 outside a mission.
    [[nodiscard]] static float MissionAngleMod();
    [[nodiscard]] static float MissionDropSpeedMod();
    [[nodiscard]] static bool IsTargetEnemy(int enemyId);
    // The target, with at most one more kill needed.
    [[nodiscard]] static bool IsWinKill(const NavPointEnemyController& enemy);
    [[nodiscard]] static bool WillCompleteLevel(int enemyId, HitBoxType organ);
    // True when the kill met the mission's goal and its end is under way;
    // otherwise in-game control comes back.
    [[nodiscard]] static bool CheckPostQTEMissionProgress();
    // Ends the mission as lost; false when its end is already under way.
    [[nodiscard]] static bool TryGoToPostGame();
    // The back key (and the pause on focus loss) stays off under the loader.
    static void DisableBackAction();
    // Target, then fake enemies whose kind is a hunter, in list order.
    [[nodiscard]] static std::vector<NavPointEnemyController*> GetAllHunters();
    static void LockOutlines();
    static void UnlockOutlines();

public:  // the saved QTE record
    [[nodiscard]] static int QteWinCnt();
    [[nodiscard]] static int QteFailCnt();
    static void MarkMissionQTEWon();
    static void MarkMissionQTELost();
    // A long absence starts the streaks afresh.
    static void ResetSavedStreaks();
    // One more QTE won in this mission (kept within 0 .. "QTEMaxPenalties") and in total.
    static void CountWin();
    // Seconds since 1970 of the last game; 0 when never saved.
    [[nodiscard]] static std::int64_t LastGameSeconds();

public:  // player, weapon and cameras
    [[nodiscard]] static bool IsWeaponZoomed();
    [[nodiscard]] static engine::Transform* QTEStartNode();
    [[nodiscard]] static int QTECurveSetup();
    [[nodiscard]] static engine::Transform* PlayerNode();
    [[nodiscard]] static engine::Quaternion PlayerRotation();
    static void RotatePlayer(engine::Quaternion start, engine::Vector3 target, float t);
    static void ForceQteRotation();
    static void DisableQteRotation();
    static void SetWeaponVisible(bool visible);
    static void ForceWeaponIdle();
    static void ResetWeaponForQTE();
    static void ResetWeaponState();
    // The weapon back after the QTE, taking over the hero's particles.
    static void RestoreWeaponAfterQTE(engine::GameObject* particles, bool playShotAnim);
    static void HideGameCameras();
    static void RestoreGameCamera();
    static void ResetGameCamera();
    static void DisableGUICam();

public:  // the hero model; nothing happens without one
    // The look controller's hero model, or none.
    [[nodiscard]] static HeroAim* FindHero();
    static void ShowHero(HeroAim* hero);
    static void HideHero(HeroAim* hero);
    [[nodiscard]] static float HeroAngle(const HeroAim* hero);
    static void AimHero(HeroAim* hero, engine::Vector3 target);
    // From the start pitch towards the target's pitch by t.
    static void AimHero(HeroAim* hero, float startAngle, engine::Vector3 target, float t);
    // The hero's QTE muzzle particles, or none.
    [[nodiscard]] static engine::GameObject* SpawnQTEParticles(HeroAim* hero);
};
