// The offered gun's preview in the shipped menu scene: the offer view's gun
// plane counts as a user of the offer camera's preview while it is shown and
// the preview holder follows it with its push to the right; the holder turns
// at a constant speed while it is shown.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/gun_rotation.h"
#include "game/menus/preview_gun_position_updater.h"
#include "game/menus/special_offer_cam.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "tests/menus/menu_scene_support.h"

namespace menutest {
namespace {

using Type = SpecialOfferManager::SpecialOfferType;

class OfferGunPreviewTest : public MenuScene {
protected:
    OfferGunPreviewTest() {
        StartedUp();
        Enter(Global::MenuPages::Main);
        SpecialOfferManager::ForceOfferEnd();
        Settle();
    }
    // Every active gun plane is a user of the preview: the popup's and, while
    // an offer runs, the shop strips' cards of that offer.
    static int ActivePlanes() {
        int planes = 0;
        for (const PreviewGunPositionUpdater* each : engine::FindObjectsOfType<PreviewGunPositionUpdater>())
            planes += each->gameObject().activeInHierarchy();
        return planes;
    }
    static PopupSpecialOfferController* ShownOffer() {
        return dynamic_cast<PopupSpecialOfferController*>(PopupHelper::Instance()->activePopupController());
    }
};

TEST_F(OfferGunPreviewTest, ThePreviewIsPushedRightOnlyLeftOfTheOriginUpToItsMaximum) {
    engine::GameObject& object = engine::GameObject::Create("Plane");
    auto& updater = object.AddComponent<PreviewGunPositionUpdater>();
    struct Case {
        float x;
        float holderX;
    };
    // t = x × 0.6 / −1.7 clamped to 0..1; the push is 0.6 × t.
    const Case cases[] = {{2, 2},
                          {0, 0},
                          {-0.85f, -0.85f + 0.18f},
                          {-2, -2 + 0.6f * (2 * 0.6f / 1.7f)},
                          {-2.9f, -2.9f + 0.6f},
                          {-10, -10 + 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x));
        object.transform().SetPosition({c.x, 1.5f, 7});
        const engine::Vector3 at = updater.HolderPosition({9, 9, -3});
        EXPECT_NEAR(at.x, c.holderX, 1e-5f);
        EXPECT_FLOAT_EQ(at.y, 1.5f);
        EXPECT_FLOAT_EQ(at.z, -3) << "the holder keeps its depth";
    }
}

TEST_F(OfferGunPreviewTest, TheOffersGunPlaneHoldsThePreviewWhichFollowsItAndTurnsWhileShown) {
    SpecialOfferCam* cam = SpecialOfferCam::instance.Get();
    ASSERT_NE(cam, nullptr);
    engine::GameObject* holder = cam->previewHolder.Get();
    ASSERT_NE(holder, nullptr);
    GunRotation* turntable = holder->GetComponent<GunRotation>();
    ASSERT_NE(turntable, nullptr) << "the preview holder turns";
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(cam->gunPreviewUseCnt, 0) << "a plane activated before the camera existed is not uncounted";

    // The starter pack's view shows its gun.
    SpecialOfferManager::DebugRunOffer(Type::StarterPack, SpecialOfferManager::STARTERPACK_OFFER_ID);
    Settle();
    PopupSpecialOfferController* view = ShownOffer();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->gunRTPlane);
    const PreviewGunPositionUpdater* updater = view->gunRTPlane->GetComponent<PreviewGunPositionUpdater>();
    ASSERT_NE(updater, nullptr) << "the gun plane carries the follower";
    const int users = ActivePlanes();
    EXPECT_GE(users, 1);
    EXPECT_EQ(cam->gunPreviewUseCnt, users);
    EXPECT_TRUE(holder->activeSelf());

    const float depth = holder->transform().position().z;
    const float before = holder->transform().eulerAngles().y;
    engine.RunSeconds(1);
    const engine::Vector3 plane = view->gunRTPlane->transform().position();
    const engine::Vector3 at = holder->transform().position();
    EXPECT_NEAR(at.x, updater->HolderPosition(at).x, 1e-4f);
    EXPECT_NEAR(at.y, plane.y, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, depth);
    float turned = holder->transform().eulerAngles().y - before;
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, turntable->speed * 1.0f, 0.05f) << "speed degrees a second";

    PopupHelper::QuickClosePopup();  // the view's object goes inactive at once
    Settle();
    EXPECT_EQ(cam->gunPreviewUseCnt, users - 1) << "the closed view lets the preview go";
    EXPECT_EQ(cam->gunPreviewUseCnt, ActivePlanes());
    EXPECT_EQ(holder->activeSelf(), cam->gunPreviewUseCnt > 0) << "held only while a view uses it";
}

}  // namespace
}  // namespace menutest
