// The offer views' buy button as a popup button and as a card on a shop
// strip (a tap presses, a drag only scrolls), its gate, and the offer camera's
// texture, anchors and preview use count.

#include "game/menus/special_offer_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/menus/special_offer_cam.h"
#include "game/ui/popup_helper.h"
#include "game/ui/widgets/roller.h"

namespace {

using Mechanic = SpecialOfferButton::ButtonMechanic;

// Records what the button hands to the strip.
class RecordingStrip final : public Roller {
public:
    // The overrides do not call the base class, so a forwarded touch scrolls nothing and leaves
    // only its name behind.
    void OnClick(engine::Vector2 /*position*/) override { calls.emplace_back("click"); }
    void OnTouchDrag(engine::Vector2 /*position*/) override { calls.emplace_back("drag"); }
    void OnRelease(engine::Vector2 /*position*/) override { calls.emplace_back("release"); }

    // Kept in order of arrival, because the test compares the whole sequence and not just which
    // calls came.
    std::vector<std::string> calls;
};

// Holds one button and one strip in a running engine. They are separate objects and know nothing
// of each other until a test passes the strip to SetRoller.
class SpecialOfferButtonTest : public ::testing::Test {
protected:
    // The engine member already exists when this body runs, so the statics are reset with a live
    // engine and before any component is made. The last frame gives the two new components a turn
    // before a test touches them.
    SpecialOfferButtonTest() {
        ResetGameStatics();
        engine.RunFrame();
        button = &engine::GameObject::Create("Buy").AddComponent<SpecialOfferButton>();
        strip = &engine::GameObject::Create("Strip").AddComponent<RecordingStrip>();
        engine.RunFrame();
    }
    // A destructor body runs before the members are destroyed, so the statics are cleared while
    // the engine is still alive.
    ~SpecialOfferButtonTest() override { ResetGameStatics(); }

    // Whether the button pressed in this frame.
    [[nodiscard]] static bool PressedNow() { return Global::lastButtonFrame == engine::Time::frameCount(); }

    // Declared first, so it is built before the two pointers are set. Those pointers only borrow
    // components that live on game objects.
    engine::Engine engine;
    SpecialOfferButton* button = nullptr;
    RecordingStrip* strip = nullptr;
};

// Every case goes through the same touch: tap, drag, hold, release. Only the mechanic, the strip
// and the length of the hold differ, and the press is looked for once after the tap and once after
// the release.
TEST_F(SpecialOfferButtonTest, PressesOnTheTapInAPopupAndOnAQuickReleaseOnAStrip) {
    struct Case {
        const char* name;
        Mechanic mechanic;
        bool onStrip;
        // Time between the drag and the release. The drag itself comes in the same frame as the
        // tap.
        double holdSeconds;
        bool pressOnClick;
        bool pressOnRelease;
        std::vector<std::string> stripCalls;
    };
    // The 0.5 second hold is used twice on purpose: with a strip it turns the release into a
    // scroll, without one the release still presses. So the time limit, which lies between 0.1 and
    // 0.5 seconds, counts only when a roller is set.
    const Case cases[] = {
        {"popup: the tap presses", Mechanic::Popup, false, 0.1, true, false, {}},
        {"strip, quick release", Mechanic::Shop, true, 0.1, false, true, {"click", "drag", "release"}},
        {"strip, a drag held longer", Mechanic::Shop, true, 0.5, false, false, {"click", "drag", "release"}},
        {"shop card off a strip", Mechanic::Shop, false, 0.5, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip->calls.clear();
        // One button serves all the cases, so its state is put back here rather than carried over
        // from the case before.
        button->btnEnabled = true;
        button->SetButtonMechanic(c.mechanic);
        button->SetRoller(c.onStrip ? strip : nullptr);
        // No frame has the number -1, so PressedNow() can only turn true if the button stamps the
        // current frame.
        Global::lastButtonFrame = -1;
        button->OnClick({});
        EXPECT_EQ(PressedNow(), c.pressOnClick);
        button->OnTouchDrag({});
        engine.RunSeconds(c.holdSeconds);
        // Cleared again so that a press made by the tap cannot be taken for one made by the
        // release.
        Global::lastButtonFrame = -1;
        button->OnRelease({});
        EXPECT_EQ(PressedNow(), c.pressOnRelease);
        // The strip hears the whole touch in both strip cases, even the quick one that ends in a
        // press. The button forwards first and last, whatever it decides for itself.
        EXPECT_EQ(strip->calls, c.stripCalls);
        engine.RunSeconds(1);
    }
}

// Each hold is set alone and lifted before the next one, so every refusal has exactly one possible
// cause.
TEST_F(SpecialOfferButtonTest, WaitsForPopupSlidesButNotForTheMenus) {
    button->SetButtonMechanic(Mechanic::Popup);
    // The menu counter and the popup counter are separate. A popup button looks at the second
    // only, since it has to work while the menu underneath is still moving.
    Global::SetAnimationCounter(1);
    EXPECT_TRUE(button->CanClick()) << "a menu slide does not hold it";
    Global::SetAnimationCounter(0);
    PopupHelper::SetPopupAnimationCounter(1);
    EXPECT_FALSE(button->CanClick());
    PopupHelper::SetPopupAnimationCounter(0);
    Global::inputEnabled = false;
    EXPECT_FALSE(button->CanClick());
    Global::inputEnabled = true;
    // Stamps the current frame as if another button had just pressed.
    Global::lastButtonFrame = engine::Time::frameCount();
    EXPECT_FALSE(button->CanClick()) << "one press a frame";
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix and leaves the rest of the text open.
    EXPECT_EQ(button->ToString().rfind("[POPUP BUTTON] ", 0), 0U);
}

// The wait is measured from lastTime. The first tap comes 0.5 seconds after it and changes
// nothing, the second comes 1.0 second after it and passes the 0.8 limit. The refused tap must not
// restart the wait: if it did, the second tap would be only 0.5 seconds late and the button would
// stay off.
TEST_F(SpecialOfferButtonTest, ARefusedTapReArmsTheButtonAfterEightTenthsOfASecond) {
    button->SetButtonMechanic(Mechanic::Popup);
    button->lastTime = static_cast<float>(engine::Time::time());
    button->btnEnabled = false;
    engine.RunSeconds(0.5);
    button->OnClick({});
    EXPECT_FALSE(button->btnEnabled) << "too soon";
    engine.RunSeconds(0.5);
    button->OnClick({});
    EXPECT_TRUE(button->btnEnabled);
    button->btnEnabled = false;
    // By the next tap a full second has passed, so the time alone would re-arm the button and only
    // this flag keeps it off.
    button->enableAfterTime = false;
    engine.RunSeconds(1);
    button->OnClick({});
    EXPECT_FALSE(button->btnEnabled) << "an owner that holds it off";
}

// Builds the offer camera's objects by hand: an inactive preview holder, three gun anchors, a
// camera and the material that shows its picture.
class SpecialOfferCamTest : public ::testing::Test {
protected:
    SpecialOfferCamTest() {
        ResetGameStatics();
        engine::GameObject& root = engine::GameObject::Create("OfferCam");
        cam = &root.AddComponent<SpecialOfferCam>();
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        holder.transform().SetParent(&root.transform(), false);
        holder.SetActive(false);
        cam->previewHolder = holder;
        // Slot 0 stays empty so that a gun's number is its index: gun 2 finds its anchor at
        // specialOfferCamPos[2].
        cam->specialOfferCamPos.emplace_back();
        for (int n = 1; n <= 3; ++n) {
            engine::GameObject& anchor = engine::GameObject::Create("Gun" + std::to_string(n));
            // Each anchor gets its own x, 4 times its number, so the camera's position tells which
            // anchor it hangs on.
            anchor.transform().SetPosition({4.0f * static_cast<float>(n), 1, -2});
            cam->specialOfferCamPos.emplace_back(anchor.transform());
        }
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        // A scale other than one, so that the later check for one proves that showing a gun resets
        // it.
        cameraObject.transform().SetLocalScale({2, 2, 2});
        cam->offerGunCam = cameraObject.AddComponent<engine::Camera>();
        // Starts switched off, so that a camera found running was started by ShowOfferGun.
        cam->offerGunCam->SetEnabled(false);
        cam->offerRtMat = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
        engine.RunFrame();
    }
    ~SpecialOfferCamTest() override { ResetGameStatics(); }

    engine::Engine engine;
    SpecialOfferCam* cam = nullptr;
};

TEST_F(SpecialOfferCamTest, RendersIntoOneTextureMadeOnceAndReleasedWithTheCamera) {
    cam->ShowOfferGun(2);
    // This second owner keeps the texture object alive after the offer camera is gone, which lets
    // the end of the test look at its state.
    const std::shared_ptr<engine::RenderTexture> texture = cam->offerRT;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1024);
    EXPECT_EQ(texture->height(), 1024);
    EXPECT_EQ(texture->depth(), 16);
    EXPECT_EQ(texture->format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_FALSE(texture->useMipMap);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Bilinear);
    EXPECT_EQ(cam->offerGunCam->targetTexture, texture);
    EXPECT_EQ(cam->offerRtMat->mainTexture(), texture);
    EXPECT_TRUE(cam->offerGunCam->enabled());

    engine::Transform& camera = cam->offerGunCam->transform();
    EXPECT_EQ(camera.parent(), cam->specialOfferCamPos[2].Get());
    // Gun 2 stands at x = 4 * 2 = 8. The world position equals the anchor's, so the camera keeps
    // no offset of its own under the new parent.
    EXPECT_EQ(camera.position(), (engine::Vector3{8, 1, -2}));
    EXPECT_EQ(camera.localScale(), engine::Vector3::one());

    cam->ShowOfferGun(3);
    EXPECT_EQ(cam->offerRT, texture) << "made once";
    EXPECT_EQ(camera.parent(), cam->specialOfferCamPos[3].Get());
    // The list has slots 0 to 3, so 9 is out of range and must leave the camera on gun 3.
    cam->ShowOfferGun(9);
    EXPECT_EQ(camera.parent(), cam->specialOfferCamPos[3].Get()) << "no anchor: the camera stays";

    // Created by hand so that IsCreated() turning false below can only mean a release, not a
    // texture that was never created.
    texture->Create();
    // The frame that follows carries the destruction out, so the checks come after it.
    engine::Destroy(cam->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(texture->DiscardCount(), 1);
    EXPECT_EQ(SpecialOfferCam::instance.Get(), nullptr);
}

// The use count goes 1, 2, 1, 0 through the four calls. The holder goes off only at 0, while the
// camera is stopped by each Disable.
TEST_F(SpecialOfferCamTest, ThePreviewStaysWhileAnyViewUsesIt) {
    cam->Enable();
    cam->Enable();
    EXPECT_TRUE(cam->previewHolder->activeSelf());
    // Enable is not what is tested here: the camera is switched on by hand so the first Disable
    // has something to stop.
    cam->offerGunCam->SetEnabled(true);
    cam->Disable();
    EXPECT_TRUE(cam->previewHolder->activeSelf()) << "one view left";
    EXPECT_FALSE(cam->offerGunCam->enabled()) << "the camera stops in every case";
    cam->Disable();
    EXPECT_FALSE(cam->previewHolder->activeSelf());
    EXPECT_EQ(cam->gunPreviewUseCnt, 0);
}

// gunPreview names only one of the two models, yet both must go, so RemoveGun has to clear all
// children of the holder and not just the one it remembers.
TEST_F(SpecialOfferCamTest, RemovingTheGunDestroysThePreviewModels) {
    for (int i = 0; i < 2; ++i)
        engine::GameObject::Create("Model").transform().SetParent(&cam->previewHolder->transform(), false);
    cam->gunPreview = cam->previewHolder->transform().GetChild(0)->gameObject();
    cam->RemoveGun();
    engine.RunFrame();
    EXPECT_EQ(cam->previewHolder->transform().childCount(), 0);
    EXPECT_EQ(cam->gunPreview.Get(), nullptr);
}

}  // namespace
