// Loading the gun through the asset lookup: the record asked for, the
// default model when a model cannot be supplied, the old weapon replaced;
// the scope slot by upgrade level; the entry points with the zoom throttle,
// and every entry safe without a weapon; the set-up's sway by stability, gun
// camera view by screen shape, the zoom knob and the set-up events.

#include "game/player/weapon/gun_controller.h"

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "game/core/device.h"
#include "game/core/reset_handler.h"
#include "game/data/game_data_holder.h"
#include "game/fx/camera/cam_sway.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/zoom_knob.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::TestGun;
using weapon_testing::WeaponTest;

// Runs GunController's load routine and entry points against gun records the tests add themselves.
// A test stores a record in the static gun table, lets LoadGun run for a few frames and then reads
// what stands in Weapon::instance, because later steps act on that weapon and not on a returned
// one. The fixture first removes the weapon its base class made, so a test begins without one
// until it loads a gun. The gun table, the zoom switch, the screen size and the reset registry are
// shared static state, so the order of changing them and loading matters.
class GunControllerTest : public WeaponTest {
protected:
    GunControllerTest() {
        // The fixture's own weapon is not the mission's gun here.
        engine::Destroy(weapon->gameObject());
        // Cleared by hand so that no test starts with the base fixture's weapon;
        // EveryEntryIsSafeWithoutAWeapon depends on this being null. The frame after it lets the
        // destruction finish before the controller is created.
        Weapon::instance = {};
        engine.RunFrame(kFrame);
        controller = &engine::GameObject::Create("GunController").AddComponent<GunController>();
        // Group 2 picks the model, level 4 the second scope slot (number 1) and scope 3 the
        // "Scope3/Scope" model.
        AddRecord(16, 2, 4, 3);
        AddRecord(200, 99, 14, 99);  // a group without a model, a scope without a model
    }

    // Starts from TestGun(), so records differ only in the four fields given. The id is both the
    // key and gun.id, which lets a test tell which record a loaded weapon came from.
    static void AddRecord(int id, int group, int upgradeLevel, int scopeID) {
        Gun gun = TestGun();
        gun.id = id;
        gun.gunID = group;
        gun.upgradeLevel = upgradeLevel;
        gun.scopeID = scopeID;
        GameDataHolder::guns.Add(id, gun);
    }

    // Returns whatever Weapon::instance holds after three frames, so a load that produces nothing
    // shows up as null. The routine needs those frames; reading the instance straight after
    // StartRoutine would be too early.
    Weapon* Load(int id) {
        controller->StartRoutine(controller->LoadGun(id));
        engine.RunFrames(3, kFrame);
        return Weapon::instance.Get();
    }

    // Points at a component on an engine object. EveryResetTurnsTheZoomBackOn destroys that
    // object, so nothing may use the pointer after that.
    GunController* controller = nullptr;
};

TEST_F(GunControllerTest, LoadsTheRecordAskedForAndReplacesTheOldWeapon) {
    Weapon* first = Load(16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gun.id, 16) << "the data of the gun asked for, not of the equipped one";
    EXPECT_EQ(first->scopeNo, 1);
    // The loaded object carries this fixed name, without the group number of its model and without
    // a "(Clone)" suffix.
    EXPECT_EQ(first->gameObject().name(), "WeaponPrefab");
    EXPECT_EQ(controller->CurrentGun.Get(), first);
    EXPECT_TRUE(first->initialized);
    EXPECT_EQ(first->ammoLeftInMagazine(), TestGun().clipSize);
    const WeaponShootHelper* mounts = first->weaponShootHelper.Get();
    ASSERT_NE(mounts, nullptr);
    ASSERT_NE(mounts->currentScope.Get(), nullptr) << "Scope3/Scope";
    EXPECT_EQ(mounts->currentScopeID, 3);
    EXPECT_EQ(mounts->currentScope->transform().parent(), mounts->scopePivot[1].Get())
        << "the slot of level 4";
    ASSERT_NE(mounts->scope.Get(), nullptr);

    // Asking for the same id again must still build a new weapon. The old pointer is only compared
    // below, not read, since its object has been replaced.
    Weapon* second = Load(16);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(controller->CurrentGun.Get(), second);
}

TEST_F(GunControllerTest, AModelThatCannotBeSuppliedFallsBackToTheDefaultGun) {
    engine::LogCapture log;
    Weapon* loaded = Load(200);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(log.Contains("Weapon99Prefab"));
    EXPECT_EQ(loaded->gun.id, 200);
    // Level 14 maps to slot 3 even though the model is the default one: the record's data survives
    // the fallback.
    EXPECT_EQ(loaded->scopeNo, 3);
    EXPECT_EQ(loaded->weaponShootHelper->currentScope.Get(), nullptr)
        << "a scope that does not load leaves none";

    // A second capture keeps the messages of the previous load out of the count of one error. The
    // weapon of record 200 is still loaded here, so the null result also shows that a failed
    // lookup leaves no old weapon behind.
    engine::LogCapture missing;
    EXPECT_EQ(Load(12345), nullptr) << "no record: nothing loads";
    EXPECT_EQ(missing.Count(engine::LogLevel::Error), 1);
}

TEST_F(GunControllerTest, ScopeSlotByUpgradeLevel) {
    // Both edges of each band: 0 to 3 give slot 0, 4 to 8 slot 1, 9 to 13 slot 2, and 14 slot 3.
    // The two arrays and the loop's bound of 7 have to change together.
    const int levels[] = {0, 3, 4, 8, 9, 13, 14};
    const int slots[] = {0, 0, 1, 1, 2, 2, 3};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(GunController::GetScopeNr(levels[i]), slots[i]) << levels[i];
}

TEST_F(GunControllerTest, ZoomRequestsAreThrottledAndAShotHoldsThemOff) {
    Weapon* loaded = Load(16);
    ASSERT_NE(loaded, nullptr);
    engine.RunFrames(30, kFrame);
    controller->Zoom();
    EXPECT_TRUE(loaded->IsInState(Weapon::WeaponState::ZoomIn));
    // Waits for the running action to end as well as for the state; otherwise a busy weapon, and
    // not the throttle, could explain a dropped request.
    RunUntil([loaded] { return loaded->IsInState(Weapon::WeaponState::Zoomed) && !loaded->action; });
    // Moves the time of the last zoom back instead of waiting: 0.7 s ago is inside the 0.8 s
    // window, 0.81 s ago just outside it.
    controller->timeZoom = engine::Time::realtimeSinceStartup() - 0.7;
    controller->Zoom();
    EXPECT_TRUE(loaded->IsInState(Weapon::WeaponState::Zoomed)) << "within 0.8 s the request is dropped";
    controller->timeZoom = engine::Time::realtimeSinceStartup() - 0.81;
    controller->Zoom();
    EXPECT_TRUE(loaded->IsInState(Weapon::WeaponState::ZoomOut));

    RunUntil([loaded] { return loaded->IsInState(Weapon::WeaponState::Idle) && !loaded->action; });
    // Enough time since the last shot for the weapon to accept this one.
    loaded->timeElapsed = 5;
    controller->Shoot();
    // The round is gone before any frame runs, which proves the shot went through and gives the
    // zoom below something to be held off by.
    EXPECT_EQ(loaded->ammoLeftInMagazine(), TestGun().clipSize - 1);
    controller->Zoom();
    EXPECT_FALSE(loaded->queuedZoom) << "a zoom right after a shot is dropped";
}

TEST_F(GunControllerTest, EveryEntryIsSafeWithoutAWeapon) {
    controller->Zoom();
    controller->ZoomGesture();
    controller->ZoomGesture();
    controller->Reload();
    controller->Shoot();
    controller->ZoomAdjust(1);
    EXPECT_TRUE(controller->ZoomWithJoystick(0.5f));
    EXPECT_FLOAT_EQ(controller->joystickZoom, 0.5f);
    EXPECT_EQ(Weapon::instance.Get(), nullptr);
    engine::Camera& gui = engine::GameObject::Create("GUICamera").AddComponent<engine::Camera>();
    const engine::Vector3 aim = controller->GetShootPosition(gui, ZoomStatus::UnZoomed);
    EXPECT_FLOAT_EQ(aim.x, static_cast<float>(gui.pixelWidth()) / 2) << "without a crosshair: the centre";
    EXPECT_FLOAT_EQ(aim.y, static_cast<float>(gui.pixelHeight()) / 2);
}

// The zoom switch is static and outlives the mission that turned it off: the
// reset registry, which the set-up and every restart run, turns it back on,
// and a destroyed controller has left the registry.
TEST_F(GunControllerTest, EveryResetTurnsTheZoomBackOn) {
    ASSERT_NE(Load(16), nullptr);
    GunController::ZoomEnabled = false;
    ResetHandler::ResetAll();
    EXPECT_TRUE(GunController::ZoomEnabled);

    GunController::ZoomEnabled = false;
    // Counted before the destruction, because the entry leaves during the frame that follows.
    const size_t registered = ResetHandler::Count();
    engine::Destroy(controller->gameObject());
    engine.RunFrame(kFrame);
    EXPECT_EQ(ResetHandler::Count(), registered - 1) << "it left the registry";
    // The controller that would turn the switch back on is gone, so the test restores it for those
    // that come after.
    GunController::ZoomEnabled = true;
}

TEST_F(GunControllerTest, TheSwayFollowsTheGunsStability) {
    engine::GameObject& rig = engine::GameObject::Create("Rig");
    FPSController& look = rig.AddComponent<FPSController>();
    look.Init();
    look.swayController = &engine::GameObject::Create("Sway").AddComponent<CamSway>();
    struct Case {
        int stability;
        float sway;
    };
    // The expected sway is (100 - stability) / 25: stability 100 gives 0, 60 gives 1.6 and 0 gives
    // 4.
    const Case cases[] = {{100, 0}, {0, 100.0f / 25}, {60, 40.0f / 25}};
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stability);
        Gun gun = TestGun();
        gun.stability = c.stability;
        // A new id for each case (31, 32, 33), so each load reads its own record.
        GameDataHolder::guns.Add(++id, gun);
        ASSERT_NE(Load(id), nullptr);
        EXPECT_FLOAT_EQ(look.swayController->m_BaseSwayAmount, c.sway);
    }
}

TEST_F(GunControllerTest, TheGunCameraViewMixesByScreenShape) {
    struct Case {
        const char* name;
        int width, height;
        float fov;
    };
    // The shipped model's views: 60 degrees on 4:3, 50 on 16:9.
    const Case cases[] = {{"4:3", 1024, 768, 60},
                          {"16:9", 1920, 1080, 50},
                          {"wider than 16:9", 2400, 1080, 50},
                          {"halfway", 1555, 1000, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size has to be set before the device reset and the load, since the view is worked
        // out while the gun is set up.
        engine::Screen::SetResolution(c.width, c.height);
        Device::ResetForTesting();  // the aspect is read again from the screen
        Weapon* loaded = Load(16);
        ASSERT_NE(loaded, nullptr);
        // The view moves linearly between aspect 1.333 and 1.778 and stays at the end value
        // beyond. For 1555 x 1000 the aspect is 1.555, a share of 0.499, so 60 - 10 * 0.499 =
        // 55.01, within the tolerance.
        EXPECT_NEAR(loaded->gunCamBaseFov, c.fov, 0.05f);
        EXPECT_NEAR(loaded->gunViewCamera->fieldOfView, c.fov, 0.05f);
        EXPECT_EQ(CameraHolder::gunCamera.Get(), loaded->gunViewCamera.Get()) << "registered with the holder";
    }
}

TEST_F(GunControllerTest, TheSetUpTellsTheKnobAndRaisesTheInitEvents) {
    ZoomKnob& knob = engine::GameObject::Create("Knob").AddComponent<ZoomKnob>();
    knob.zoomValue = &engine::GameObject::Create("Label").AddComponent<engine::TextMesh>();
    int weaponInit = 0;
    int mixerInit = 0;
    // Added after the fixture is built, so the set-up of its own weapon is not counted and one
    // load must give exactly 1 for each event.
    Weapon::InitEvent.Add(weaponInit, [&weaponInit] { ++weaponInit; });
    SoundMixerGroup::Init.Add(mixerInit, [&mixerInit] { ++mixerInit; });
    controller->StartRoutine(controller->LoadGun(16, &knob));
    engine.RunFrames(3, kFrame);
    Weapon* loaded = Weapon::instance.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->zoomController.Get(), &knob);
    EXPECT_EQ(knob.zoomValue->text, "2.00X");
    EXPECT_EQ(weaponInit, 1);
    EXPECT_EQ(mixerInit, 1);
}

}  // namespace
