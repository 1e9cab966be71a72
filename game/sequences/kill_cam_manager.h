#pragma once
// The host of the kill camera in a level: it prepares the kill-cam rig once,
// and when a mission-ending shot from afar is fired it switches the scene
// from the first-person look to the kill-cam look, marks where the bullet
// flies to and hands over to the rig's sequence. The mission controller has
// already frozen the Global timeline when StartKillCam runs.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "game/core/reset_handler.h"
#include "game/sequences/base_kill_cam_sequence.h"
#include "game/sequences/hero_aim.h"

class NavPointEnemyController;

class KillCamManager final : public engine::Component, public IReset {
public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // Once per level: makes the rig, hidden, with its sequence initialised.
    void Init();
    void StartKillCam();
    // A first-person ending for a rig that wants one; post-game after 1.5 s.
    void ShowFppEnd();
    void TryDisableKillCam();
    // The mission reset: a new mission starts with no third-person kill cam seen.
    void ResetToDefault() override;
    // Raises the kill-cam end for the sound once per started kill cam.
    static void RaiseKillCamEnded();
    // Without a kill camera the shot must still land and the game go on.
    static void ApplyShotWithoutKillCam();

public:  // queries
    [[nodiscard]] static BaseKillCamSequence::BulletType GetBulletType();
    // True when a hunter is about to attack; the argument is not read.
    [[nodiscard]] static bool IsEnemyTooClose(const NavPointEnemyController* enemy);

public:
    static inline engine::Ref<KillCamManager> instance;
    // Set when a kill cam cuts to the third-person death camera; the
    // underwater enemies read it when they attack.
    static inline bool tppKillCam = false;
    static inline bool killCamRunning = false;  // started and not yet ended
    static void ResetForTesting() noexcept {
        instance = {};
        tppKillCam = false;
        killCamRunning = false;
    }

public:  // scene data
    const engine::Template* killCameraTemplate = nullptr;
    engine::Ref<HeroAim> inGameHero;

public:  // state
    engine::Ref<engine::GameObject> killShotCameraGO;
    engine::Ref<BaseKillCamSequence> killCam;

private:
    engine::Routine InitC();
    void SwitchToKillCamLook();
    [[nodiscard]] engine::Transform& MakeBulletTarget();
};
