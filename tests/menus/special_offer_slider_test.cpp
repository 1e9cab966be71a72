// The offer banner in the shipped menu scene: on which pages it shows, its
// slide in and out (at once while the item bar is up), the countdown it
// follows only while visible, the popup fade that holds it, the order of the
// manager's change event, and the tap that opens the offer's popup.

#include "game/menus/special_offer_slider.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/text_mesh.h"
#include "game/core/constants.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/economy/special_offer_container.h"
#include "game/menus/menu_touch_input.h"
#include "game/menus/special_offer_cam.h"
#include "game/player/item_bar.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/menus/menu_scene_support.h"

namespace menutest {
namespace {

using Page = Global::MenuPages;
using Type = SpecialOfferManager::SpecialOfferType;

class SpecialOfferSliderTest : public MenuScene {
protected:
    // The order matters: the menu must be up on the main page before its offer can be ended, and
    // the settling lets whatever that set in motion finish before the test begins.
    SpecialOfferSliderTest() {
        StartedUp();
        Enter(Page::Main);
        // Out of the way of the menu's own offer start: one offer, chosen here.
        SpecialOfferManager::ForceOfferEnd();
        Settle();
    }

    // A function that returns a reference cannot use the ASSERT macros, which need a void return,
    // hence the EXPECT.
    SpecialOfferSlider& Banner() {
        SpecialOfferSlider* banner = SpecialOfferSlider::Instance();
        EXPECT_NE(banner, nullptr);
        return *banner;
    }
    // Leaves an offer running with no popup open, which is the state where the banner depends only
    // on the page and on SetCanShow. An ASSERT that fails in here leaves this helper, not the
    // calling test.
    void StartOffer() {
        SpecialOfferManager::DebugRunOffer(Type::StarterPack, SpecialOfferManager::STARTERPACK_OFFER_ID);
        ASSERT_EQ(SpecialOfferManager::activeOffer(), Type::StarterPack);
        // The offer's own popup comes up with it; the banner waits under it.
        PopupHelper::ClosePopup();
        Settle();
    }
    // Reads the mesh on the label's own object, so the checks see the text that is displayed.
    static std::string Shown(const engine::Ref<StringLabel>& label) {
        return label->GetComponent<engine::TextMesh>()->text;
    }
    // The resting place when shown is not stored as such: it is the hidden place plus the two
    // offsets.
    [[nodiscard]] engine::Vector3 ShownPosition() {
        return Banner().initPos + engine::Vector3{Banner().moveOffset, Banner().yMoveOffset, 0};
    }
};

// The banner was already made by the scene, so asking twice must give the same object.
TEST_F(SpecialOfferSliderTest, IsSpawnedOnceAtItsPlaceWithTheHiddenX) {
    SpecialOfferSlider& banner = Banner();
    EXPECT_EQ(SpecialOfferSlider::Instance(), &banner) << "one banner";
    EXPECT_FLOAT_EQ(banner.initPos.x, banner.startX);
    EXPECT_FLOAT_EQ(banner.initPos.y, 0.7f);
    EXPECT_FLOAT_EQ(banner.initPos.z, 0.0f);
    EXPECT_FALSE(banner.isVisible());
}

// Hidden, the banner waits past the screen's right edge, where it catches no
// tap meant for a page (the daily missions' second claim button lies where an
// on-screen banner would); shown, it is wholly on the screen.
TEST_F(SpecialOfferSliderTest, WaitsOffTheScreenAndSlidesWhollyOntoIt) {
    SpecialOfferSlider& banner = Banner();
    const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
    const engine::BoxCollider2D& area = *banner.GetComponent<engine::BoxCollider2D>();
    // A side of -1 gives the left edge and 1 the right edge: half the collider's width is added to
    // the centre before the point is turned into screen pixels.
    const auto screenX = [&](engine::Vector3 centre, float side) {
        return camera.WorldToScreenPoint(centre + engine::Vector3{side * area.size.x / 2, 0, 0}).x;
    };
    const auto width = static_cast<float>(engine::Screen::width());
    EXPECT_GT(screenX(banner.initPos, -1), width) << "hidden, its left edge is past the screen";
    // Measured at the computed place, so no offer has to run and no slide has to be waited for.
    EXPECT_GE(screenX(ShownPosition(), -1), 0);
    EXPECT_LE(screenX(ShownPosition(), 1), width) << "shown, its right edge is on the screen";
}

// The permission is given on every page of the table, so where the banner stays hidden it is its
// own check of the page that refuses.
TEST_F(SpecialOfferSliderTest, ShowsOnlyOnTheMainMapAndDailyPages) {
    struct Case {
        const char* name;
        Page page;
        bool shows;
    };
    const Case cases[] = {{"main", Page::Main, true},
                          {"map", Page::Map, true},
                          {"daily", Page::Daily, true},
                          {"shop", Page::Shop, false},
                          {"gold shop", Page::ShopGold, false},
                          {"free resources", Page::ShopFreeResources, false},
                          {"gun", Page::Gun, false},
                          {"items", Page::Items, false}};
    StartOffer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written directly, without a page change, so that no menu code calls the banner in
        // between.
        Global::activePage = c.page;
        SpecialOfferSlider::SetCanShow(true);
        EXPECT_EQ(Banner().isVisible(), c.shows);
        SpecialOfferSlider::SetCanShow(false);
        EXPECT_FALSE(Banner().isVisible()) << "a page that does not allow it";
        // Longer than a slide, so each case starts with the banner at rest in its hidden place.
        engine.RunSeconds(1);
    }
}

// Two flags follow the slide differently: isVisible() flips in the call itself, while shown
// changes only when the movement is over. The checks stand at 0.3 seconds, in the middle, and at
// 0.7, just past the end.
TEST_F(SpecialOfferSliderTest, SlidesInAndOutOverSixTenthsOfASecond) {
    StartOffer();
    SpecialOfferSlider& banner = Banner();
    SpecialOfferSlider::SetCanShow(true);
    ASSERT_TRUE(banner.isVisible());
    EXPECT_TRUE(banner.isMoving);
    EXPECT_EQ(Shown(banner.sliderText2), StringManager::GetData("shopText_starter_pack")->text);
    engine.RunSeconds(0.3);
    EXPECT_TRUE(banner.isMoving);
    EXPECT_FALSE(banner.shown);
    engine.RunSeconds(0.4);
    EXPECT_FALSE(banner.isMoving);
    EXPECT_TRUE(banner.shown);
    // An exact comparison: the end of the slide must put the banner on its target, not merely near
    // it.
    EXPECT_EQ(banner.transform().position(), ShownPosition());

    SpecialOfferSlider::SetCanShow(false);
    EXPECT_FALSE(banner.isVisible());
    EXPECT_TRUE(banner.isMoving) << "slides out";
    // Taken in the same frame as the call, so the banner has not yet jumped to its hidden place.
    EXPECT_NE(banner.transform().position(), banner.initPos);
    engine.RunSeconds(0.7);
    EXPECT_FALSE(banner.shown);
    EXPECT_EQ(banner.transform().position(), banner.initPos);
}

// Nothing calls SetCanShow again after the bar has gone. The permission given at the start
// outlasts the interruption, and the bar's event alone brings the banner back.
TEST_F(SpecialOfferSliderTest, HidesAtOnceForTheItemBarAndComesBackAfterIt) {
    StartOffer();
    SpecialOfferSlider& banner = Banner();
    SpecialOfferSlider::SetCanShow(true);
    engine.RunSeconds(1);
    // The event carries no value, so the flag has to be set before it is fired for listeners to
    // read the new state.
    ItemBar::barVisible = true;
    ItemBar::stateChanged.Fire();
    EXPECT_FALSE(banner.isVisible());
    EXPECT_FALSE(banner.isMoving);
    EXPECT_EQ(banner.transform().position(), banner.initPos) << "no slide";
    ItemBar::barVisible = false;
    ItemBar::stateChanged.Fire();
    EXPECT_TRUE(banner.isVisible());
}

// The banner listens to the timer only from showing to hiding. The same value, 65, is fired before
// and after it is shown to tell the two apart: one minute and five seconds, written 01:05.
TEST_F(SpecialOfferSliderTest, FollowsTheCountdownOnlyWhileVisibleAndHidesAtItsEnd) {
    StartOffer();
    SpecialOfferSlider& banner = Banner();
    SpecialOfferManager::updateTimer.Fire(65);
    EXPECT_NE(Shown(banner.sliderText), "01:05") << "hidden: not listening";
    SpecialOfferSlider::SetCanShow(true);
    engine.RunSeconds(1);
    SpecialOfferManager::updateTimer.Fire(65);
    EXPECT_EQ(Shown(banner.sliderText), "01:05");
    // 3725 seconds are 3600 + 2 * 60 + 5, so the hours appear as a third field in front.
    SpecialOfferManager::updateTimer.Fire(3725);
    EXPECT_EQ(Shown(banner.sliderText), "01:02:05");
    EXPECT_FLOAT_EQ(banner.timeToEnd, 3725);

    SpecialOfferManager::updateTimer.Fire(-1);  // a reset of the countdown
    EXPECT_FALSE(banner.isVisible());
    EXPECT_EQ(banner.transform().position(), banner.initPos) << "at once, without the slide";
    // No frame runs since the -1, so the banner stopped listening during that very event. The 30
    // is not stored and timeToEnd keeps the -1.
    SpecialOfferManager::updateTimer.Fire(30);
    EXPECT_FLOAT_EQ(banner.timeToEnd, -1) << "no longer listening";
}

TEST_F(SpecialOfferSliderTest, APopupFadeHoldsTheBannerUntilItEnds) {
    StartOffer();
    SpecialOfferSlider& banner = Banner();
    // The field is set directly because SetCanShow would refresh at once and show the banner
    // before the fade begins.
    banner.canShow = true;
    PopupHelper::onFadeActivated.Fire();
    banner.Refresh();
    EXPECT_FALSE(banner.isVisible()) << "locked";
    // The test makes no Refresh call of its own after this event.
    PopupHelper::onFadeDeactivated.Fire();
    EXPECT_TRUE(banner.isVisible()) << "the unlock refreshes";
}

// The permission is given first and the offer comes later, so the banner must keep asking for the
// offer rather than remember an old answer.
TEST_F(SpecialOfferSliderTest, AnOfferStartingWhileNoneRanShowsAtTheNextRefresh) {
    SpecialOfferSlider& banner = Banner();
    SpecialOfferSlider::SetCanShow(true);
    EXPECT_FALSE(banner.isVisible()) << "no offer";
    StartOffer();
    SpecialOfferManager::SetActiveOffer(Type::None);
    EXPECT_FALSE(banner.isVisible()) << "the offer ended";
    // The change event comes before the kind is stored: the banner still reads none.
    SpecialOfferManager::SetActiveOffer(Type::StarterPack);
    EXPECT_FALSE(banner.isVisible());
    // By now SetActiveOffer has returned and the kind is stored, so the same question gets the
    // other answer.
    banner.Refresh();
    EXPECT_TRUE(banner.isVisible());
}

// Each hindrance is tried on a banner that was just seen visible, so that its hiding has a known
// cause.
TEST_F(SpecialOfferSliderTest, TheProfilePanelAndAnOpenPopupKeepItOut) {
    StartOffer();
    SpecialOfferSlider& banner = Banner();
    SpecialOfferSlider::SetCanShow(true);
    ASSERT_TRUE(banner.isVisible());
    menu->SwitchProfileWindow();
    ASSERT_TRUE(menu->IsProfileVisible());
    EXPECT_FALSE(banner.isVisible()) << "the panel's opening refreshes the banner";
    // The first switch opens the panel and the second closes it. Each is given time to finish its
    // movement.
    Settle();
    menu->SwitchProfileWindow();
    Settle();
    banner.Refresh();
    ASSERT_TRUE(banner.isVisible());

    // Called directly here; in the scene the banner's BasicButton reaches the same method by its
    // name.
    banner.ShowSpecialOfferPopup();  // the tap
    EXPECT_TRUE(PopupHelper::Instance()->specialOfferPopupActive);
    banner.Refresh();
    EXPECT_FALSE(banner.isVisible()) << "under the offer's popup";
}

// In its last-chance period an offer ends when its popup is closed, not when
// the popup it replaced closes under it.
TEST_F(SpecialOfferSliderTest, AnOfferPopupThatReplacesAnotherEndsItsOfferOnlyWhenItCloses) {
    StartOffer();
    // Set by hand to put the offer in its last-chance period without waiting for its time to run
    // out.
    SpecialOfferManager::offerStatus = OfferStatus::ExtendedActive;
    PopupHelper::ShowConnectionErrorPopup();
    Settle();
    ASSERT_TRUE(PopupHelper::AnyPopupIsActive());
    // Asked for while the connection popup is still open, which is what makes the offer's popup
    // replace it.
    SpecialOfferManager::ShowSpecialOffer(SpecialOfferManager::GetCurrentOfferID());
    ASSERT_TRUE(PopupHelper::Instance()->specialOfferPopupActive);
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::StarterPack) << "still offered while shown";
    // Gives the replaced popup time to finish closing before the offer's own popup is closed.
    Settle();
    PopupHelper::ClosePopup();
    Settle();
    // Both the kind and the status must be cleared together, or the offer would count as half
    // ended.
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::None);
    EXPECT_EQ(SpecialOfferManager::offerStatus, OfferStatus::NotActive);
}

// The three events are ones a living banner listens to. Firing them after its destruction would
// reach a dead object if a subscription were left behind.
TEST_F(SpecialOfferSliderTest, ADestroyedBannerHearsNothingMore) {
    StartOffer();
    SpecialOfferSlider::SetCanShow(true);
    engine::Destroy(Banner().gameObject());
    engine.RunFrame();
    // Reads the plain reference, since Instance() would make a new banner and hide the fact that
    // the old one is gone.
    EXPECT_EQ(SpecialOfferSlider::instance.Get(), nullptr);
    SpecialOfferManager::updateTimer.Fire(-1);
    ItemBar::stateChanged.Fire();
    SpecialOfferManager::SetActiveOffer(Type::None);
    EXPECT_NE(SpecialOfferSlider::Instance(), nullptr) << "a new one on the next use";
}

// Checks the scene's data rather than behaviour: references that are filled in by content and
// would otherwise only be missed when a player reaches them.
TEST_F(SpecialOfferSliderTest, ThePackHoldsTheBannerAndTheOfferCamera) {
    SpecialOfferSlider& banner = Banner();
    EXPECT_NE(banner.sliderText.Get(), nullptr);
    EXPECT_NE(banner.sliderText2.Get(), nullptr);
    // The hidden place lies to the right, so the offset to the shown place has to be negative.
    EXPECT_LT(banner.moveOffset, 0) << "slides in from the right";
    const auto* tap = banner.GetComponent<BasicButton>();
    ASSERT_NE(tap, nullptr);
    // The button finds its action by object and method name, so renaming the method without
    // changing the content would leave the tap without effect.
    EXPECT_EQ(tap->control.Get(), &banner);
    EXPECT_EQ(tap->methodToCall, "ShowSpecialOfferPopup");

    SpecialOfferCam* cam = SpecialOfferCam::instance.Get();
    ASSERT_NE(cam, nullptr);
    // One slot more than there are guns, because slot 0 belongs to no gun. The loop below
    // therefore starts at 1.
    ASSERT_EQ(cam->specialOfferCamPos.size(), static_cast<size_t>(Constants::gunCount) + 1);
    for (size_t n = 1; n < cam->specialOfferCamPos.size(); ++n)
        EXPECT_NE(cam->specialOfferCamPos[n].Get(), nullptr);
    EXPECT_NE(cam->offerGunCam.Get(), nullptr);
    EXPECT_NE(cam->offerRtMat, nullptr);
    EXPECT_NE(cam->cameraController.Get(), nullptr) << "the gun page's turntable row";
    EXPECT_EQ(cam->offerRT, nullptr) << "made on the first gun shown";

    // The shipped wiring of the page machine's slot, which the recording fixture replaces.
    MainMenuController::pages = {};
    // The slots were emptied just before, so a filled setOfferCanShow can only come from this
    // call.
    content::RegisterContent();
    ASSERT_TRUE(MainMenuController::pages.setOfferCanShow);
    StartOffer();
    // Goes through the slot instead of SetCanShow, which proves that the slot leads to the banner.
    MainMenuController::pages.setOfferCanShow(true);
    EXPECT_TRUE(banner.isVisible());
}

}  // namespace
}  // namespace menutest
