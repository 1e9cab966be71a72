// The weapon under the shipped gun's animator controller: the zoom toggle
// with its queue, the animator callbacks arriving one frame after the
// animator's state change, the shot guards, the scoped shot that keeps the
// view and zooms in again, the reload speeds and refill, the QTE hooks, the
// resets, and the weapon handle once the model is destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/string_label.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gui_controller.h"
#include "game/sequences/qte_manager.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::WeaponTest;
using State = Weapon::WeaponState;

// Splits the zoom into what Zoom() does inside the call (state ZoomIn, HUD dimmed) and what waits
// for the animator. RunUntil tests after each frame, so it stops on the very frame the animator
// arrives and the one-frame lag of the weapon's own state can be seen.
TEST_F(WeaponTest, ZoomInReachesZoomedOneFrameAfterTheAnimatorAndEnablesTheHud) {
    int scopeEnabled = 0;
    Weapon::onScopeEnabled.Add(scopeEnabled, [&scopeEnabled] { ++scopeEnabled; });
    std::vector<State> seen;
    weapon->onWeaponStateChanged.Add(seen, [&seen](State s) { seen.push_back(s); });

    weapon->Zoom();
    EXPECT_TRUE(weapon->IsInState(State::ZoomIn));
    EXPECT_TRUE(GameGUI::instance->isDimmed);
    EXPECT_FALSE(weapon->CanShoot()) << "a pending ZoomIn trigger blocks the shot";

    RunUntil([this] { return AnimatorIn("WeaponBase.Zoomed"); });
    EXPECT_FALSE(weapon->IsInState(State::Zoomed)) << "the callback runs in the next frame's delayed calls";
    // 5 s is well past the test gun's boltTime of 1, so the refusal below cannot come from the
    // bolt.
    weapon->timeElapsed = 5;
    EXPECT_FALSE(weapon->CanShoot()) << "animator zoomed while the scope is still down";
    engine.RunFrame(kFrame);
    EXPECT_TRUE(weapon->IsInState(State::Zoomed));
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::Zoomed);
    EXPECT_EQ(scopeEnabled, 1);
    EXPECT_TRUE(weapon->CanShoot());
    // The HUD is checked one frame after the Zoomed callback, not on the same frame.
    engine.RunFrame(kFrame);
    EXPECT_FALSE(GameGUI::instance->isDimmed);
    // Comparing the whole list also rules out repeated notifications and a stray Idle between the
    // two states.
    EXPECT_EQ(seen, (std::vector<State>{State::ZoomIn, State::Zoomed}));
}

TEST_F(WeaponTest, ZoomOutDropsTheScopeAndReturnsToIdle) {
    ZoomInFully();
    int scopeDisabled = 0;
    Weapon::onScopeDisabled.Add(scopeDisabled, [&scopeDisabled] { ++scopeDisabled; });
    // Zoom() is a toggle: called while zoomed, it clears the zoomed flag and raises
    // onScopeDisabled before any frame runs. Only the return to Idle has to wait for the animator.
    weapon->Zoom();
    EXPECT_TRUE(weapon->IsInState(State::ZoomOut));
    EXPECT_FALSE(weapon->zoomed);
    EXPECT_EQ(scopeDisabled, 1);
    RunUntil([this] { return weapon->IsInState(State::Idle); });
    engine.RunFrame(kFrame);
    EXPECT_TRUE(AnimatorIn("WeaponBase.Idle"));
    EXPECT_FALSE(GameGUI::instance->isDimmed);
}

TEST_F(WeaponTest, AZoomWhileBusyIsQueuedOnlyWithTheZoomButtonEnabled) {
    struct Case {
        const char* name;
        bool dimZoomButton;
        bool zoomsIn;
    };
    // The dimmed case stands last because the loop itself never enables the HUD elements again.
    const Case cases[] = {
        {"zoom button usable: the zoom waits for idle, then runs", false, true},
        {"zoom button dimmed: the request is dropped", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends zoomed in, so the second needs the reset to start from the same idle
        // weapon.
        weapon->Reset();
        RunSeconds(0.2f);  // the idle callback of the reset has come
        weapon->timeElapsed = 5;
        weapon->TryShoot();
        // TryShoot() alone does not make the weapon busy for this test; the Shot state arrives
        // with a later frame, and Zoom() must come during it.
        RunUntil([this] { return weapon->IsInState(State::Shot); });
        if (c.dimZoomButton) GameGUI::DisableGUIElements({0, 1, 2, 9});
        weapon->Zoom();
        EXPECT_EQ(weapon->queuedZoom, c.zoomsIn);
        EXPECT_TRUE(weapon->IsInState(State::Shot));
        RunUntil([this] { return weapon->IsInState(State::Idle); });
        // 40 frames are about 0.67 s. A queued zoom must reach Zoomed in that time, and the same
        // wait shows that a dropped request does not start late.
        engine.RunFrames(40, kFrame);
        EXPECT_EQ(weapon->IsInState(State::Zoomed), c.zoomsIn);
        EXPECT_EQ(weapon->IsInState(State::Idle), !c.zoomsIn);
    }
}

TEST_F(WeaponTest, ShotGuards) {
    struct Case {
        const char* name;
        float sinceLastShot;
        int ammo;
        bool controlActive;
        TutorialStep step;
        bool accepted;
    };
    // Each refused row breaks one condition and keeps the others good, so a failure points at its
    // guard. The first two rows pin a strict comparison with boltTime = 1: 1.001 passes, 1.0 does
    // not.
    const Case cases[] = {
        {"more than boltTime after the last shot", 1.001f, 3, true, TutorialStep::ClaimReward, true},
        {"exactly boltTime is refused", 1.0f, 3, true, TutorialStep::ClaimReward, false},
        {"an empty magazine is refused", 5.0f, 0, true, TutorialStep::ClaimReward, false},
        {"in-game control off", 5.0f, 3, false, TutorialStep::ClaimReward, false},
        {"main tutorial before its shooting step", 5.0f, 3, true, TutorialStep::AimAtTarget, false},
        {"main tutorial at its shooting step", 5.0f, 3, true, TutorialStep::ShootAndKill, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon->timeElapsed = c.sinceLastShot;
        weapon->ammoLeftInMagazine(c.ammo);
        GameController::inGameControlActive = c.controlActive;
        TutorialManager::step = c.step;
        // A shot needs both answers, unlocked and able to shoot. Nothing is fired and no frame
        // runs, and each row writes all four inputs, so the rows do not affect one another.
        EXPECT_EQ(!weapon->IsLocked() && weapon->CanShoot(), c.accepted);
    }
}

TEST_F(WeaponTest, ZoomIsAllowedInTheMainTutorialOnlyFromItsZoomStepsOn) {
    struct Case {
        TutorialStep step;
        bool allowed;
    };
    // ClaimReward is the step the fixture sets for a player past the main tutorial, so zooming has
    // to stay allowed there.
    const Case cases[] = {{TutorialStep::UseMoveButtons, false}, {TutorialStep::TouchZoomBtn, true},
                          {TutorialStep::ZoomOut, true},         {TutorialStep::TouchToAim, false},
                          {TutorialStep::ShootAndKill, false},   {TutorialStep::ClaimReward, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        TutorialManager::step = c.step;
        EXPECT_EQ(weapon->CanZoom(), c.allowed);
    }
}

// Follows one scoped shot without a second Zoom() call: the view holds, the scope drops, the bolt
// runs, and the weapon's own queued zoom brings the scope back.
TEST_F(WeaponTest, AScopedShotKeepsTheViewThenZoomsInAgainByItself) {
    ZoomInFully();
    weapon->timeElapsed = 5;
    int zoomedOut = 0;
    weapon->onZoomedOut.Add(zoomedOut, [&zoomedOut] { ++zoomedOut; });
    int postShoot = 0;
    Weapon::PostShoot.Add(postShoot, [&postShoot] { ++postShoot; });

    weapon->TryShoot();
    EXPECT_EQ(postShoot, 1);
    EXPECT_EQ(weapon->ammoLeftInMagazine(), 2);
    // The wait counts the frame of the shot too.
    RunSeconds(0.35f);
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::Zoomed) << "the scope view stays for 0.4 s";
    // RunSeconds rounds to whole frames: 0.35 s is 21 and 0.05 s is 3, together the 24 frames that
    // make 0.4 s at 60 frames a second.
    RunSeconds(0.05f);
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::UnZoomed);
    EXPECT_FALSE(weapon->zoomed);
    // The test queued nothing; the weapon set this itself, and it is the same flag a player's zoom
    // request sets while the gun is busy.
    EXPECT_TRUE(weapon->queuedZoom);

    RunUntil([this] { return weapon->IsInState(State::Bolt); });
    EXPECT_EQ(zoomedOut, 1) << "the gun's zoom-out raises the one-shot list";
    RunUntil([this] { return weapon->IsInState(State::Zoomed); });
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::Zoomed);
    EXPECT_EQ(zoomedOut, 1);
}

TEST_F(WeaponTest, ReloadSpeedFollowsWhereTheReloadCameFromAndRefills) {
    struct Case {
        const char* name;
        int ammoBeforeShot;  // 0: a manual reload instead of a shot
        float speed;
    };
    // Both cases reload unscoped, so the speed depends on how the reload began: a manual one takes
    // reloadZoomedSpeed (2), one after the last shot takes reloadUnzoomedSpeed (0.5). Both land in
    // the same animator parameter.
    const Case cases[] = {
        {"manual reload", 0, weapon_testing::TestGun().reloadZoomedSpeed},
        {"the last cartridge fired", 1, weapon_testing::TestGun().reloadUnzoomedSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon->Reset();
        RunSeconds(0.2f);  // the idle callback of the reset has come
        if (c.ammoBeforeShot == 0) {
            weapon->ammoLeftInMagazine(1);
            weapon->Reload();
        } else {
            weapon->ammoLeftInMagazine(c.ammoBeforeShot);
            weapon->timeElapsed = 5;
            weapon->TryShoot();
            EXPECT_FALSE(weapon->CanShoot()) << "the empty magazine refuses before the animator reloads";
        }
        // Asking IsReloadState with the animator's current hash avoids naming one reload state.
        // The extra frame after it lets the weapon's own state catch up.
        RunUntil(
            [this] { return weapon->IsReloadState(animator->GetCurrentAnimatorStateInfo(0).fullPathHash); });
        engine.RunFrame(kFrame);
        EXPECT_TRUE(weapon->IsInState(State::Reload));
        EXPECT_FLOAT_EQ(animator->GetFloat("ReloadSpeedZoomed"), c.speed);
        RunUntil([this] { return weapon->IsInState(State::Idle); });
        EXPECT_EQ(weapon->ammoLeftInMagazine(), 3);
    }
}

// The phases run on one weapon in sequence: a QTE during a reload, a QTE while scoped, the kill
// camera's end, and a full reset. Each must leave the gun usable for the next.
TEST_F(WeaponTest, QTEHooksAndResetsBringTheWeaponBackToIdle) {
    weapon->ammoLeftInMagazine(1);
    weapon->Reload();
    RunUntil([this] { return AnimatorIn("WeaponBase.ReloadUnzoomed"); });
    weapon->ForceIdle();
    // The refill is checked before any frame runs, so it belongs to ForceIdle() itself and not to
    // the reload animation finishing.
    EXPECT_EQ(weapon->ammoLeftInMagazine(), 3) << "a QTE during a reload refills";
    RunUntil([this] { return AnimatorIn("WeaponBase.Idle"); });

    ZoomInFully();
    weapon->ResetForQTE();
    EXPECT_FALSE(weapon->zoomed);
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::UnZoomed);
    // Dimming an element by hand makes the later check meaningful: the HUD has something to
    // recover from when the QTE ends.
    GameGUI::DisableGUIElements({9});
    QTEManager::onQTEEnded.Fire();
    RunUntil([this] { return weapon->IsInState(State::Idle); });
    engine.RunFrame(kFrame);
    EXPECT_FALSE(GameGUI::instance->isDimmed) << "the HUD returns once the idle callback set Idle";
    EXPECT_TRUE(AnimatorIn("WeaponBase.Idle"));

    ZoomInFully();
    weapon->ShowFPSEnd();
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::UnZoomed) << "the kill camera's end drops the scope";
    EXPECT_FALSE(weapon->zoomed);
    engine.RunFrame(kFrame);
    EXPECT_TRUE(AnimatorIn("WeaponBase.Idle"));

    // These three fields are set to values the reset must change, otherwise the checks below could
    // pass without it. ResetAll() reaches the weapon through the handler, not by a direct call.
    weapon->ammoLeftInMagazine(0);
    weapon->queuedZoom = true;
    weapon->lastTimeShoot = 12;
    ResetHandler::ResetAll();
    EXPECT_EQ(weapon->ammoLeftInMagazine(), 3);
    EXPECT_FALSE(weapon->queuedZoom);
    EXPECT_EQ(weapon->lastTimeShoot, 0);
    EXPECT_EQ(weapon->CurrentZoom(), 2);
}

TEST_F(WeaponTest, TheWeaponHandleTestsAsNoneOnceTheModelIsDestroyed) {
    ASSERT_EQ(Weapon::instance.Get(), weapon);
    // Destroying the object also ends the animator on it, so the fixture's raw pointers must not
    // be used after the next frame. Only the handle may still be asked.
    engine::Destroy(weapon->gameObject());
    engine.RunFrame(kFrame);
    EXPECT_FALSE(Weapon::instance);
    EXPECT_EQ(Weapon::instance.Get(), nullptr);
}

TEST_F(WeaponTest, TimeFollowersFreezeTheClockUnlessManipulationIsOff) {
    weapon->timeElapsed = 0;
    weapon->StopTime(TimeManager::Timelines::Global);
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(weapon->timeElapsed, 0);
    EXPECT_EQ(animator->speed(), 0);
    // At half speed, 60 frames of 1/60 s add 0.5 s to the clock, which started from 0 because the
    // stopped frames added nothing.
    weapon->StartTime(TimeManager::Timelines::Global, 0.5f);
    engine.RunFrames(60, kFrame);
    EXPECT_NEAR(weapon->timeElapsed, 0.5f, 1e-3f);
    weapon->DisableTimeManipulations();
    weapon->StopTime(TimeManager::Timelines::Global);
    // The second stop is ignored, so the scale keeps the 0.5 of the last accepted change instead
    // of falling to 0.
    EXPECT_EQ(weapon->timeScale, 0.5f);
}

TEST_F(WeaponTest, ASilentShotAlertsNobodyAndUsesTheBuffUp) {
    int alerts = 0;
    Weapon::ShootAlertEvent.Add(alerts, [&alerts] { ++alerts; });
    GameStatusHolder::silentShotActive = true;
    weapon->timeElapsed = 5;
    weapon->TryShoot();
    EXPECT_EQ(alerts, 0);
    EXPECT_FALSE(GameStatusHolder::silentShotActive);
    // Waiting for Bolt first matters: the weapon's state follows the animator late, so a wait for
    // Idle alone could end before the shot has begun.
    RunUntil([this] { return weapon->IsInState(State::Bolt); });
    RunUntil([this] { return weapon->IsInState(State::Idle); });
    weapon->timeElapsed = 5;
    // Without this check, a refused second shot would look like a missing alert.
    ASSERT_TRUE(weapon->CanShoot() && !weapon->IsLocked());
    weapon->TryShoot();
    EXPECT_EQ(alerts, 1) << "the next shot is heard";
}

TEST_F(WeaponTest, QTEBulletsNeverShowAnEmptyMagazine) {
    int postShoot = 0;
    Weapon::PostShoot.Add(postShoot, [&postShoot] { ++postShoot; });
    std::vector<int> counts;
    for (int bullet = 0; bullet < 4; ++bullet) {
        weapon->QTEShoot();
        counts.push_back(weapon->ammoLeftInMagazine());
    }
    // From 3 cartridges the count goes 2, 1, then the third bullet would leave 0 and refills to 3,
    // and the fourth leaves 2. Four bullets are needed to see the step past the refill.
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 3, 2})) << "the bullet that empties it refills it";
    EXPECT_EQ(animator->GetInteger("AmmoLeft"), 2);
    EXPECT_EQ(postShoot, 4);

    weapon->QTEAfterShot();
    engine.RunFrame(kFrame);
    // One frame after the call either outcome is accepted: the weapon already idle, or the
    // animator in its shot state.
    EXPECT_TRUE(weapon->IsInState(State::Idle) || AnimatorIn("WeaponBase.Shot"));
}

TEST_F(WeaponTest, TheScopeBlurFollowsTheZoomAndGoesWithTheFade) {
    // Set before zooming, so that the zoom of 10 asked for below lies within the gun's range.
    weapon->gun.maxZoom = 10;
    weapon->Zoom();
    RunUntil([this] { return weapon->isZooming; });
    EXPECT_FLOAT_EQ(GameController::bokehSize, 0) << "no blur while the glass fades in";
    RunUntil([this] { return weapon->IsInState(State::Zoomed) && !weapon->action; });
    engine.RunFrame(kFrame);
    EXPECT_TRUE(GameController::bokehOn);
    EXPECT_NEAR(GameController::bokehSize, 1.0f, 1e-4f) << "the lowest zoom blurs least";
    weapon->CurrentZoom(10);
    // Half a second lets the blur settle, since the check allows only 1e-4 of difference. Going
    // from the lowest zoom to 10 raises the size from 1.0 to 1.3.
    engine.RunFrames(30, kFrame);
    EXPECT_NEAR(GameController::bokehSize, 1.3f, 1e-4f);
    weapon->Zoom();
    RunUntil([this] { return weapon->isZooming; });
    // Two waits are needed: isZooming may still be false right after Zoom(), so waiting only for
    // its end could pass before the fade started.
    RunUntil([this] { return !weapon->isZooming; });
    EXPECT_FALSE(GameController::bokehOn);
}

TEST_F(WeaponTest, TheStoredCountersCountZoomsReloadsAndQTEShots) {
    using Counters = SwrveUserAttributesManager;
    weapon->Zoom();
    EXPECT_EQ(Counters::zoomUsed(), 1);
    // The toggle's running action must be over before the reload is requested.
    RunUntil([this] { return weapon->IsInState(State::Zoomed) && !weapon->action; });
    engine.RunFrame(kFrame);
    weapon->Reload();
    EXPECT_EQ(Counters::userTrigeredReloads(), 1);
    EXPECT_EQ(Counters::totalReloads(), 0) << "counted when the new magazine is in";
    RunUntil([] { return Counters::totalReloads() == 1; });
    // Called on the frame the new magazine was counted, with no wait for Idle in between.
    weapon->Reload();
    EXPECT_EQ(Counters::userTrigeredReloads(), 1) << "a refused reload is not counted";

    const int shots = PlayerData::prefs().totalShots;
    weapon->QTEShoot();
    EXPECT_EQ(PlayerData::prefs().totalShots, shots) << "a QTE bullet leaves the shot count";
    weapon->QTEAfterShot();
    // The QTE adds one shot to the total when it is closed by QTEAfterShot(), however many bullets
    // QTEShoot() fired.
    EXPECT_EQ(PlayerData::prefs().totalShots, shots + 1);
}

TEST_F(WeaponTest, TheAmmunitionLabelShowsTheMagazineButNeverANegativeCount) {
    // The label sits on an object of its own, not under the GUI root, so its text can still be
    // read after the root is destroyed.
    engine::GameObject& line = engine::GameObject::Create("Ammo");
    line.AddComponent<engine::TextMesh>();
    line.AddComponent<StringLabel>().usesOnlyMainFont = true;
    GUIController& root = engine::GameObject::Create("GUI").AddComponent<GUIController>();
    root.Init();
    root.currentAmmo = line.GetComponent<StringLabel>();
    const engine::TextMesh* shown = line.GetComponent<engine::TextMesh>();
    weapon->ammoLeftInMagazine(2);
    EXPECT_EQ(shown->text, "2");
    // The setter feeds two receivers: the label skips a negative count and keeps its old text,
    // while the animator takes -1.
    weapon->ammoLeftInMagazine(-1);
    EXPECT_EQ(shown->text, "2");
    EXPECT_EQ(animator->GetInteger("AmmoLeft"), -1) << "the animator still gets every count";
    engine::Destroy(root.gameObject());
    engine.RunFrame(kFrame);
    weapon->ammoLeftInMagazine(1);  // no GUI root: only the animator
    EXPECT_EQ(shown->text, "2");
}

}  // namespace
