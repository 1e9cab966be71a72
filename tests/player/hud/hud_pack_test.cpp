// The HUD's part of the content pack: the in-game GUI with its numbered
// elements, scope overlay and arrow pool, the enemy health bar and the
// target arrow, and the English texts the tutorial reactions show.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/screen.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "game/core/device.h"
#include "game/core/display_metrics_android.h"
#include "game/economy/special_item_control.h"
#include "game/enemy/enemy_gui_info.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_timer.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/arrow_pointer.h"
#include "game/player/hud/curtain_resize.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/game_gui_button.h"
#include "game/player/hud/game_gui_slide_button.h"
#include "game/player/hud/gameplay_gui_setup.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/player/hud/hp_bar.h"
#include "game/player/hud/indicators_system.h"
#include "game/player/hud/ingame_pause.h"
#include "game/player/hud/item_slider_anim.h"
#include "game/player/hud/item_usage_tutorial.h"
#include "game/player/hud/single_finger_button.h"
#include "game/player/input/pad_button.h"
#include "game/player/weapon/crosshair.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "game/ui/widgets/step_swapper.h"
#include "game/ui/widgets/ui_vertical_limiter.h"
#include "tests/data/english_text_ids.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

class HudPackTest : public HudTest {
protected:
    HudPackTest() {
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        content::RegisterContent();
    }
    ~HudPackTest() override { engine::Resources::ClearRegistrations(); }
    static engine::GameObject& Make(const char* name) {
        const engine::Template* source = engine::Resources::LoadTemplate(name);
        if (source == nullptr) throw std::runtime_error(std::string("no template ") + name);
        return engine::Instantiate(*source);
    }
};

TEST_F(HudPackTest, TheInGameGUIHoldsEveryPartTheHudReads) {
    engine::GameObject& root = Make("InGameGUI");
    auto* gui = root.GetComponent<GUIController>();
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(gui->gameGUI && gui->postGameGUI && gui->guiBlend && gui->flashBG && gui->miniPause &&
                gui->currentAmmo);
    auto* hud = gui->gameGUI->GetComponent<GameGUI>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->elements.size(), 11u);
    for (const auto& element : hud->elements) {
        ASSERT_TRUE(element) << "every number holds an element";
        EXPECT_TRUE(element->alphaController);
    }
    EXPECT_NE(dynamic_cast<GUIElementMoveBtn*>(hud->elements[3].Get()), nullptr);
    EXPECT_NE(dynamic_cast<GUIElementMoveBtn*>(hud->elements[4].Get()), nullptr);
    EXPECT_NE(dynamic_cast<GUIElementZoomBtn*>(hud->elements[5].Get()), nullptr);
    EXPECT_NE(dynamic_cast<GUIElementShootBtn*>(hud->elements[6].Get()), nullptr);
    EXPECT_TRUE(hud->zoomBtn && hud->zoomBtn->itemActivate);
    ASSERT_TRUE(hud->crossHair) << "the unscoped crosshair";
    EXPECT_FALSE(hud->crossHair->sr.empty());
    EXPECT_TRUE(hud->crossHair->zoomedTr);
    const auto* knob = hud->elements[10]->GetComponent<ZoomKnob>();
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(knob->zoomValue) << "the knob's label";
    ASSERT_TRUE(hud->scope && hud->scopeGUI && hud->moveButtons);
    ASSERT_TRUE(hud->scopeBlendFollow && hud->scopeBlendFollow->blendMat);
    for (float t : {0.0f, 1.0f}) {
        EXPECT_FLOAT_EQ(hud->scopeScaleInCurve.Evaluate(t), 1 - t) << "scale curves run 1 to 0";
        EXPECT_FLOAT_EQ(hud->scopeScaleOutCurve.Evaluate(t), 1 - t);
        EXPECT_FLOAT_EQ(hud->scopeBlendCurve.Evaluate(t), t);
    }
    for (const ItemUsageTutorial* hint : {hud->rechargerFake.Get(), hud->crystalBulletFake.Get()}) {
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->clickAlphaController && hint->amount && hint->realAmountLabel && hint->_animation);
        EXPECT_FALSE(hint->gameObject().activeSelf()) << "off until a lesson shows it";
    }
    EXPECT_TRUE(hud->preRenderPos);
    auto* setup = root.GetComponentInChildren<GameplayGUISetup>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->settingsGUI.size(), 2u);
    EXPECT_EQ(setup->settingsGUI[0].guiElements.size(), 11u);
    auto* anchors = root.GetComponentInChildren<TutorialPositionersHolder>();
    ASSERT_NE(anchors, nullptr);
    anchors->Init();
    for (const char* name :
         {"batteryBtn", "stunGrenadeBtn", "crystalBulletBtn", "moveLeftBtn", "moveRightBtn"})
        EXPECT_NE(TutorialPositionersHolder::GetPositionerTr(name), nullptr) << name;
    auto* indicators = root.GetComponentInChildren<IndicatorsSystem>();
    ASSERT_NE(indicators, nullptr);
    EXPECT_EQ(indicators->indicators.size(), 8u);
    auto* curtain = root.GetComponentInChildren<CurtainResize>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_TRUE(curtain->textMR && curtain->pauseBoxCollider && curtain->sr && curtain->Timer)
        << "the curtain finds its text, the pause button and its sprite";
}

// The zoom button keeps within a thumb's reach on a tall screen: held below
// its height in inches, floored above the knob, and the move buttons come down
// as it nears its floor. The layout switcher keeps the limiter to fit again.
TEST_F(HudPackTest, TheZoomButtonStaysWithinReachOnATallScreen) {
    struct Case {
        const char* name;
        int width;
        int height;
        float dpi;
        float zoomY;
        float moveButtonsY;
    };
    const Case cases[] = {
        {"a phone keeps the layout", 1920, 1080, 420, 0.6f, 0},
        {"a tablet brings it down to its floor", 2048, 1536, 264, 0.2f, -0.1f},
        {"an unknown density keeps the layout", 2048, 1536, 0, 0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        DisplayMetricsAndroid::ResetForTesting();
        Device::ResetForTesting();
        if (c.dpi > 0 && Device::DPI() <= 0) GTEST_SKIP() << "no display density without the device bridge";
        engine::GameObject& root = Make("InGameGUI");
        auto* hud = root.GetComponent<GUIController>()->gameGUI->GetComponent<GameGUI>();
        auto* setup = root.GetComponentInChildren<GameplayGUISetup>();
        ASSERT_TRUE(hud && setup && setup->uiVertical);
        const UIVerticalLimiter& limiter = *setup->uiVertical;
        EXPECT_EQ(&limiter.gameObject(), &hud->elements[5]->gameObject()) << "on the zoom button";
        EXPECT_TRUE(limiter.cam && limiter.cam->orthographic) << "the HUD camera";
        EXPECT_EQ(limiter.moveButtonsTransform.Get(), &hud->moveButtons->transform());
        const engine::Vector3 camera = limiter.cam->transform().position();
        EXPECT_NEAR(hud->elements[5]->transform().position().y - camera.y, c.zoomY, 1e-3f);
        EXPECT_NEAR(hud->moveButtons->transform().position().y - camera.y, c.moveButtonsY, 1e-3f);
        engine::Destroy(root);
    }
    engine::Screen::ResetForTesting();
    DisplayMetricsAndroid::ResetForTesting();
    Device::ResetForTesting();
}

// A key shortcut presses its own button only: the back key leaves the pause
// and the showcases, and must not fire the gun or spend a boost on the way.
// The countdown is placed, off until a timed mission's play begins.
TEST_F(HudPackTest, EachButtonAnswersItsOwnKeyAndTheCountdownIsPlaced) {
    engine::GameObject& root = Make("InGameGUI");
    auto* hud = root.GetComponent<GUIController>()->gameGUI->GetComponent<GameGUI>();
    ASSERT_NE(hud, nullptr);
    const std::pair<size_t, GameInputKey> keys[] = {
        {0, GameInputKey::ItemCrystal}, {1, GameInputKey::ItemGrenade}, {2, GameInputKey::ItemRecharger},
        {5, GameInputKey::Zoom},        {6, GameInputKey::Shoot},       {7, GameInputKey::Reload}};
    for (const auto& [element, key] : keys) {
        SCOPED_TRACE(element);
        const auto* button = hud->elements[element]->GetComponent<GameGUIButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->gamePadKey, key);
    }
    MissionTimer* timer = root.GetComponentInChildren<MissionTimer>(true);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->gameObject().activeSelf());
    EXPECT_TRUE(timer->timer && timer->timerBG);
}

TEST_F(HudPackTest, TheHealthBarAndTheTargetArrowAreComplete) {
    auto* bar = Make("HPBar").GetComponent<HPBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->dividers.size(), 2u);
    EXPECT_TRUE(bar->dividers[0] && bar->dividers[1]);
    EXPECT_TRUE(bar->barRenderer);
    auto* arrow = Make("TargetArrow").GetComponent<ArrowPointer>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->arrowTr && arrow->pulseRenderer);
}

// The lesson's tap area covers the HUD behind its buttons and waits, off, for
// the boost lesson; the enemy card's bar stays put on the HUD; the pause
// popup carries the small pause it places.
TEST_F(HudPackTest, TheTapAreaTheEnemyCardAndThePausesSmallBarArePlaced) {
    engine::GameObject& root = Make("InGameGUI");
    auto* hud = root.GetComponent<GUIController>()->gameGUI->GetComponent<GameGUI>();
    ASSERT_TRUE(hud && hud->boostTapArea);
    const StepSwapper& area = *hud->boostTapArea;
    EXPECT_FALSE(area.gameObject().activeSelf());
    EXPECT_EQ(area.boostTupStep, BoostTutStep::ChooseBoost);
    EXPECT_TRUE(area.checkAnyKey);
    const auto* box = dynamic_cast<const engine::BoxCollider2D*>(area.col.Get());
    ASSERT_TRUE(box);
    for (const auto& element : hud->elements) {
        EXPECT_GT(area.transform().localPosition().z, element->transform().localPosition().z)
            << "behind every button";
    }
    EXPECT_GE(box->size.x, 16.0f) << "across the widest screen";
    EXPECT_GE(box->size.y, 8.0f);

    const auto* card = root.GetComponentInChildren<EnemyGUIInfo>(true);
    ASSERT_TRUE(card && card->typeIcon && card->enemyName && card->hpBar && card->preyIcon &&
                card->hunterIcon);
    EXPECT_FALSE(card->hpBar->canResize) << "the HUD's bar neither turns nor scales with distance";

    const auto* pause = Make("ExitPopup").GetComponent<IngamePause>();
    ASSERT_TRUE(pause && pause->holder && pause->bar);
    EXPECT_EQ(pause->bar->transform().parent(), &pause->holder->transform());
}

// The grenade's slider throws through the grenade button's own item control,
// a pull over its whole length reaches the end and a shorter one springs
// back; its slide animation and the button know each other. It answers no
// key: the grenade's key belongs to the grenade's button.
TEST_F(HudPackTest, TheGrenadeSliderUsesTheGrenadesControlOnlyAtItsEnd) {
    engine::GameObject& root = Make("InGameGUI");
    auto* hud = root.GetComponent<GUIController>()->gameGUI->GetComponent<GameGUI>();
    ASSERT_NE(hud, nullptr);
    auto* element = root.GetComponentInChildren<GUIElementSlideBtn>(true);
    ASSERT_TRUE(element && element->btnCollider && element->button && element->alphaController);
    GameGUISlideButton& slide = *element->button;
    EXPECT_EQ(slide.control.Get(), hud->elements[1]->GetComponent<SpecialItemControl>());
    EXPECT_EQ(slide.methodToCall, "TryUseItem");
    EXPECT_EQ(slide.gamePadKey, GameInputKey::None);
    ASSERT_TRUE(slide.uiSliderAnim && slide.dragPart && slide.mainPartTr && slide.maxDragPos);
    EXPECT_EQ(slide.uiSliderAnim->button.Get(), &slide);
    EXPECT_EQ(slide.uiSliderAnim->dragUI.Get(), &slide.dragPart->transform());
    for (const auto& mask : slide.masks) EXPECT_TRUE(mask);
    for (const auto& numbered : hud->elements)
        EXPECT_NE(numbered.Get(), element) << "no numbered element: the dimming sets leave it alone";

    GameController::inGameControlActive = true;
    engine.RunFrame(0.02f);  // the pull's length is taken on the first frame
    const float length = slide.xDistance;
    ASSERT_GT(length, 0.5f) << "a pull a finger can make";
    struct Case {
        const char* name;
        float pull;  // of the slider's length
        bool reachesTheEnd;
    };
    for (const Case& c : {Case{"short of the end", 0.9f, false}, Case{"the whole length", 1.0f, true}}) {
        SCOPED_TRACE(c.name);
        slide.SetMainPartPosX(0);
        slide.OnClick({0, 0});
        EXPECT_TRUE(slide.dragPart->activeSelf()) << "the slider shows";
        slide.OnTouchDrag({-length * c.pull, 0});
        EXPECT_EQ(slide.targetPositionAccuracy >= 1, c.reachesTheEnd);
        slide.dragEnabled = false;  // released by hand: no item is spent here
        slide.HideSlider();
    }
}

// The small pause's continue area closes it on one finger's tap, and any key
// of a pad closes it too. The infravision button answers the pad's
// life-detection key, whose glyph beside it is tinted while the key is held.
TEST_F(HudPackTest, TheSmallPauseClosesOnATapAndInfravisionHasItsPadKey) {
    engine::GameObject& root = Make("InGameGUI");
    auto* gui = root.GetComponent<GUIController>();
    engine::GameObject& pause = *gui->miniPause;
    auto* tap = pause.GetComponentInChildren<SingleFingerButton>(true);
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->anyKeyInvoke);
    const auto* box = tap->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_GE(box->size.x, 16.0f) << "across the widest screen";
    pause.SetActive(true);
    tap->Clicked({0, 0}, 0);
    EXPECT_FALSE(pause.activeSelf()) << "the tap continues the game";

    auto* hud = gui->gameGUI->GetComponent<GameGUI>();
    auto* key = hud->elements[8]->GetComponentInChildren<PadButton>(true);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->gamePadKey, static_cast<int>(GameInputKey::LifeDetection));
    EXPECT_TRUE(key->rend);
    EXPECT_NE(key->rend.Get(), hud->elements[8]->alphaController->GetComponent<engine::Renderer>())
        << "its own glyph: the tint never clobbers the button's dimming";
}

TEST_F(HudPackTest, EveryTextTheHudsLessonsShowIsInEnglish) {
    const std::set<std::string> ids = data_testing::EnglishTextIds();
    ASSERT_FALSE(ids.empty()) << "the shipped English table";
    for (int n : {0,  1,  2,  3,  4,  5,  6,  7,  9,  11, 14, 15, 16, 17, 18, 19,
                  20, 21, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40}) {
        EXPECT_TRUE(ids.count("tutorial_" + std::to_string(n))) << n;
    }
    for (const char* id : {"button_ok", "button_quit", "button_continue"}) EXPECT_TRUE(ids.count(id)) << id;
}

}  // namespace
