// The shipped menu scene holds what the page machine reads: every panel of
// the panel registry with the clips the slides play, the top bar, the map
// pictures with their fades, and buttons that a finger reaches through the
// menu's touch router. (The page-machine table plays every slide on this
// scene and checks that the counter comes back.)

#include <gtest/gtest.h>

#include <string>

#include "content/code/menus/menu_scene.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_controller.h"
#include "game/menus/map_bg.h"
#include "game/menus/menu_play_button.h"
#include "game/menus/menu_touch_input.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/menus/menu_scene_support.h"

namespace {

class MenuPackTest : public menutest::MenuScene {
protected:
    MenuPackTest() {
        StartedUp();
        Global::firstTime = false;
        Enter();
    }
    // The first live button of that name in the scene.
    static BasicButton* Button(const std::string& name) {
        engine::World& world = engine::CurrentWorld();
        for (size_t i = 0; i < world.ObjectCount(); ++i) {
            engine::GameObject* object = world.ObjectAt(i);
            if (object->IsAlive() && object->name() == name)
                if (auto* button = object->GetComponent<BasicButton>()) return button;
        }
        return nullptr;
    }
    // Where the button is on the screen now; it must be on the screen.
    static engine::Vector2 ScreenOf(const std::string& name) {
        BasicButton* button = Button(name);
        EXPECT_NE(button, nullptr) << name;
        if (button == nullptr) return {};
        const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
        const engine::Vector3 screen = camera.WorldToScreenPoint(button->transform().position());
        EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 &&
                    screen.x <= static_cast<float>(engine::Screen::width()) &&
                    screen.y <= static_cast<float>(engine::Screen::height()))
            << name << " is off the screen";
        return {screen.x, screen.y};
    }
    void TapAt(engine::Vector2 screen) {
        engine::InputInjector::TouchDown(0, screen);
        engine.RunFrame();
        engine::InputInjector::TouchUp(0, screen);
        engine.RunFrame();
    }
    void Tap(const std::string& name) { TapAt(ScreenOf(name)); }
};

TEST_F(MenuPackTest, EveryPanelHasItsClipsAndEveryLoweringClipReportsItsEnd) {
    const std::vector<std::string> names = content::MenuPanelNames();
    EXPECT_EQ(names.size(), 27u) << "every panel of the registry";
    const struct {
        const char* clip;
        engine::Ref<AnimationHelper> AnimationManager::*panel;
        bool lowers;
    } expected[] = {{"SlideInTop", &AnimationManager::shopGold, true},
                    {"SlideOutBottomWindow", &AnimationManager::itemsPage, true},
                    {"SlideInBottomWindow", &AnimationManager::shopSelection, true},
                    {"GunBarAnimationIn", &AnimationManager::bottomBarMain, true},
                    {"GunCameraSlideOut", &AnimationManager::gunCamera, true},
                    {"SlideInBottom", &AnimationManager::gunName, false},
                    {"PaginatorLeftSlideIn", &AnimationManager::gunPrevBtn, false},
                    {"PaginatorLeftSlideIn", &AnimationManager::mapPaginatorLeft, true},
                    {"PaginatorRightSlideIn", &AnimationManager::mapPaginatorRight, false},
                    {"SlideOutBarTop", &AnimationManager::topBar, true},
                    {"SlideInProfile", &AnimationManager::profileWindow, true}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.clip);
        const engine::SharedClip clip = (panels().*e.panel)->anim->GetClip(e.clip);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->FindEvent("AnimationEnded") != nullptr, e.lowers);
    }
    const MapBG& map = *panels().mapBGManager;
    ASSERT_EQ(map.maps.size(), 5u) << "one picture per map group";
    for (const auto& fader : map.maps) {
        EXPECT_NE(fader->anim->GetClip("FadeInAlpha")->FindEvent("AnimationEnded"), nullptr);
        EXPECT_NE(fader->anim->GetClip("FadeOutAlpha")->FindEvent("AnimationEnded"), nullptr);
    }
}

TEST_F(MenuPackTest, AFingerOpensThePagesThroughTheMenuButtons) {
    Tap("ShopButton");
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Shop);
    Settle();
    Tap("GoldTab");
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::ShopGold);
    Settle();
    Tap("BackButton");
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Shop) << "the top bar's back button";
    Settle();
    // The main bar slid away with the shop page: where its gun button was, nothing answers.
    Tap("BackButton");
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Main);
    const engine::Vector2 weapons = ScreenOf("WeaponsButton");
    Tap("ShopButton");
    Settle();
    TapAt(weapons);
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Shop);
    Tap("FreeGoldButton");
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Gun)
        << "from the shop the free-gold button leads to the guns";
}

// A finger that holds a shop card and moves drags the strip: the gold packs
// past the first three come into view and stay at the strip's far end, where
// a tap buys the card that stands there.
TEST_F(MenuPackTest, AFingerDragsTheShopStripToItsFarCards) {
    Tap("ShopButton");
    Settle();
    Tap("GoldTab");
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::ShopGold);
    GoldRoller* strip = engine::FindObjectOfType<GoldRoller>();
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(strip->itemElements.size(), 3u) << "more packs than the strip shows at once";
    ASSERT_EQ(strip->actualPosition(), 0);
    const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
    const auto screenOfCard = [&](size_t card) {
        const engine::Vector3 at = camera.WorldToScreenPoint(strip->itemElementsTransforms[card]->position());
        return engine::Vector2{at.x, at.y};
    };
    // The right-hand card of the three in view, dragged across the screen.
    engine::Vector2 finger = screenOfCard(2);
    engine::InputInjector::TouchDown(0, finger);
    engine.RunFrame();
    for (int step = 0; step < 6; ++step) {
        finger.x -= 160;
        engine::InputInjector::TouchMove(0, finger);
        engine.RunFrames(6);
    }
    EXPECT_LT(strip->actualPosition(), -1) << "the strip follows the finger";
    engine::InputInjector::TouchUp(0, finger);
    engine.RunFrames(120);  // it coasts on to its end
    const float farEnd =
        3.0f - static_cast<float>(strip->itemElements.size()) - static_cast<float>(strip->GetMaxPos());
    EXPECT_FLOAT_EQ(strip->actualPosition(), farEnd);
    const size_t last = strip->itemElements.size() - 1;
    const float slot = screenOfCard(1).x - screenOfCard(0).x;
    EXPECT_NEAR(screenOfCard(last - 1).x, static_cast<float>(engine::Screen::width()) / 2, slot / 4)
        << "the last but one card stands in the middle slot";
}

// The gun page's bar takes the main bar's place: the main bar leaves the
// screen, so its buttons no longer catch the taps meant for the gun page; and
// the popup the price button opens answers a finger, as every popup button does.
TEST_F(MenuPackTest, TheGunPageReplacesTheMainBarAndItsPopupAnswersAFinger) {
    const engine::Vector2 items = ScreenOf("ItemsButton");
    Tap("WeaponsButton");
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Gun);
    TapAt(items);
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Gun) << "the main bar's items button is gone";
    ScreenOf("MapButton");  // the gun page's own bar is on the screen

    Tap("GoldButton");
    Settle();
    ASSERT_TRUE(PopupHelper::AnyPopupIsActive());
    PopupButton* close = nullptr;
    for (PopupButton* button : engine::FindObjectsOfType<PopupButton>())
        if (button->gameObject().activeInHierarchy() && button->gameObject().name() == "Close")
            close = button;
    ASSERT_NE(close, nullptr);
    const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
    const engine::Vector3 at = camera.WorldToScreenPoint(close->transform().position());
    TapAt({at.x, at.y});
    Settle();
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive()) << "the popup's close button took the tap";
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Gun);

    // The gun bar's button is the play button, which takes the tutorial on
    // with the page it opens.
    ASSERT_NE(Button("MapButton")->gameObject().GetComponent<MenuPlayButton>(), nullptr);
    Tap("MapButton");
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Map);
}

TEST_F(MenuPackTest, TheTopBarTakesOverTheBalanceChangesWhileItExists) {
    EXPECT_TRUE(static_cast<bool>(ShopController::topBarGoldChange));
    EXPECT_TRUE(static_cast<bool>(ShopController::topBarDiamondsChange));
    engine::SceneManager::LoadScene("Blank");
    engine.RunFrames(2);
    EXPECT_FALSE(static_cast<bool>(ShopController::topBarGoldChange)) << "the seam goes with the bar";
}

}  // namespace
