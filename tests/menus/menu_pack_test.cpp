// The shipped menu scene holds what the page machine reads: every panel of
// the panel registry with the clips the slides play, the top bar, the map
// pictures with their fades, and buttons that a finger reaches through the
// menu's touch router. (The page-machine table plays every slide on this
// scene and checks that the counter comes back.)

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/code/menus/menu_scene.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_texture.h"
#include "engine/input/input_injector.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ortho_cam.h"
#include "game/economy/bounty_item_element.h"
#include "game/economy/bounty_items_controller.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item_energy.h"
#include "game/economy/special_item_element.h"
#include "game/fx/effects/blend_render_cam.h"
#include "game/fx/effects/menu_blur.h"
#include "game/menus/map_bg.h"
#include "game/menus/menu_play_button.h"
#include "game/menus/menu_touch_input.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/options.h"
#include "game/services/login.h"
#include "game/services/privacy_policy.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/roller.h"
#include "game/ui/widgets/scale_to_screen.h"
#include "game/ui/widgets/slider.h"
#include "tests/menus/menu_scene_support.h"

namespace {

class MenuPackTest : public menutest::MenuScene {
protected:
    MenuPackTest() {
        StartedUp();
        Global::firstTime = false;
        Enter();
    }
    // The open popup's button of that name, and where it is on the screen.
    static PopupButton* OpenPopupButton(const std::string& name) {
        PopupButton* found = nullptr;
        for (PopupButton* button : engine::FindObjectsOfType<PopupButton>())
            if (button->gameObject().activeInHierarchy() && button->gameObject().name() == name)
                found = button;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static engine::Vector2 ScreenOfPopupButton(const PopupButton& button) {
        const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
        const engine::Vector3 screen = camera.WorldToScreenPoint(button.transform().position());
        return {screen.x, screen.y};
    }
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
    // The daily reward's panel is shown and closed as a popup, with any of the popups' slides out.
    for (const char* clip : {"SlideInTopPopup", "SlideOutTopPopup", "SlideOutBottomPopup"}) {
        SCOPED_TRACE(clip);
        const engine::SharedClip slide = panels().dailyReward->anim->GetClip(clip);
        ASSERT_NE(slide, nullptr);
        EXPECT_NE(
            slide->FindEvent(std::string(clip).find("In") != std::string::npos ? "PopupAnimationInEnded"
                                                                               : "PopupAnimationOutEnded"),
            nullptr);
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

// The main bar's side pages slide over the main page, and the back key
// slides them out again: each page's panel is on the screen while it is shown.
TEST_F(MenuPackTest, TheMainBarsSidePagesSlideInAndTheBackKeyLeavesThem) {
    const struct {
        const char* button;
        Global::MenuPages page;
        engine::Ref<AnimationHelper> AnimationManager::*panel;
    } cases[] = {
        {"BountiesButton", Global::MenuPages::Bounties, &AnimationManager::bountiesPage},
        {"ItemsButton", Global::MenuPages::Items, &AnimationManager::itemsPage},
        {"DailyMissionsButton", Global::MenuPages::DailyMissions, &AnimationManager::dailyMissionsPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        EXPECT_EQ(Global::ActivePage(), c.page);
        Settle();
        EXPECT_NEAR((panels().*c.panel)->transform().localPosition().y, 0, 1e-3) << "the page is shown";
        engine::InputInjector::KeyDown(engine::KeyCode::Escape);
        engine.RunFrame();
        engine::InputInjector::KeyUp(engine::KeyCode::Escape);
        engine.RunFrame();
        Settle();
        EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Main) << "the back key";
        EXPECT_GT(std::abs((panels().*c.panel)->transform().localPosition().y), 1) << "the page left";
        ScreenOf(c.button);  // the main bar is back
    }
}

// A popup lies over the page that opened it: its buttons take the taps that
// land on them, not the card beneath (the items page's buy popup covers the
// first card, whose tap opened it).
TEST_F(MenuPackTest, TheItemsPagesBuyPopupTakesTheTapOverTheCardBeneath) {
    PlayerData::SetDiamonds(100, false);
    Tap("ItemsButton");
    Settle();
    SpecialItemElement* card = nullptr;
    for (SpecialItemElement* each : engine::FindObjectsOfType<SpecialItemElement>())
        if (card == nullptr || each->rollItemNo < card->rollItemNo) card = each;
    ASSERT_NE(card, nullptr);
    const int owned = PlayerData::GetItem(card->number);
    const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
    const engine::Vector3 onCard = camera.WorldToScreenPoint(card->transform().position());
    TapAt({onCard.x, onCard.y});
    engine.RunSeconds(1);  // the popup slides in
    ASSERT_TRUE(PopupHelper::AnyPopupIsActive()) << "the card's tap opens its buy popup";
    const engine::GameObject* buy = nullptr;
    for (PopupButton* button : engine::FindObjectsOfType<PopupButton>())
        if (button->gameObject().activeInHierarchy() && button->gameObject().name() == "Button0")
            buy = &button->gameObject();
    ASSERT_NE(buy, nullptr);
    const engine::Vector3 onBuy = camera.WorldToScreenPoint(buy->transform().position());
    const engine::Collider2D* beneath = card->GetComponent<engine::Collider2D>();
    ASSERT_TRUE(beneath != nullptr &&
                beneath->OverlapPoint({buy->transform().position().x, buy->transform().position().y}))
        << "the case needs the buy button over the card";
    TapAt({onBuy.x, onBuy.y});
    Settle();
    EXPECT_EQ(PlayerData::GetItem(card->number), owned + 1) << "the popup's buy button took the tap";
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive());
    EXPECT_LT(PlayerData::diamonds(), 100);
}

// A popup on the main page takes the touches meant for the bar behind it
// (its darkened background covers the screen); its own buttons still answer.
TEST_F(MenuPackTest, APopupOnTheMainPageKeepsTheMainBarsButtonsFromAFinger) {
    menu->ShowExitPopup();
    Settle();
    ASSERT_TRUE(PopupHelper::AnyPopupIsActive());
    for (const char* name : {"ShopButton", "WeaponsButton", "ItemsButton", "OptionsButton"}) {
        SCOPED_TRACE(name);
        Tap(name);
        Settle();
        EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Main);
        EXPECT_TRUE(PopupHelper::AnyPopupIsActive()) << "the exit popup stays, no other replaces it";
    }
    const PopupButton* no = OpenPopupButton("Button1");
    ASSERT_NE(no, nullptr);
    TapAt(ScreenOfPopupButton(*no));
    Settle();
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive()) << "the popup's no button took the tap";
    Tap("ItemsButton");
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Items) << "with the popup gone the bar answers";
}

// A bounty completed after a visit of the page (the third kind of item
// bought) is offered on the next visit, and a tap on its card claims it: the
// reward is paid and the claim is stored.
TEST_F(MenuPackTest, TheBountiesPageOffersABountyCompletedSinceTheLastVisit) {
    engine::FindObjectOfType<BountyItemsController>()->Init();  // the shipped page, not the recorder
    const BountyItem* row = GameDataHolder::bounties.Find("buy_items");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->rewardID, RewardDispatcher::kDiamonds);
    const auto visit = [this] {
        Tap("BountiesButton");
        Settle();
        ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Bounties);
    };
    visit();
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    engine.RunFrame();
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Main);

    PlayerData::SetBountyProgress("buy_items", row->quantity);
    const int diamonds = PlayerData::diamonds();
    visit();
    BountyItemElement* card = nullptr;
    for (BountyItemElement* each : engine::FindObjectsOfType<BountyItemElement>())
        if (each->key == "buy_items") card = each;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->claimBtn->btnEnabled) << "the page was refreshed on the visit";
    const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
    const engine::Vector3 at = camera.WorldToScreenPoint(card->transform().position());
    TapAt({at.x, at.y});
    engine.RunSeconds(5);
    EXPECT_EQ(PlayerData::GetBountyState("buy_items"), PrefsContainer::BountyState::kRewardClaimed);
    EXPECT_EQ(PlayerData::diamonds(), diamonds + row->rewardQuantity);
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
    const PopupButton* close = OpenPopupButton("Close");
    ASSERT_NE(close, nullptr);
    TapAt(ScreenOfPopupButton(*close));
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

// The gun upgrade's panes (the unlock clip of a purchase ends with them)
// slide the bars back in: the gun bar comes, the main bar's buttons stay
// hidden, so the play button is the one button where the leaderboards
// button was; the way back to the main page brings the main bar again.
TEST_F(MenuPackTest, TheMainBarStaysHiddenOnTheGunPageAfterTheUpgradesPanes) {
    const engine::Vector2 leaderboards = ScreenOf("LeaderBoardsBtn");
    Tap("WeaponsButton");
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Gun);
    menu->GunUpgradeHidePanes();
    Settle();
    menu->GunUpgradeShowPanes();
    Settle();
    for (const char* name : {"ShopButton", "ItemsButton", "LeaderBoardsBtn"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Button(name) != nullptr && Button(name)->gameObject().activeInHierarchy())
            << "the main bar's button is hidden";
    }
    EXPECT_EQ(ScreenOf("MapButton").x, leaderboards.x);
    TapAt(leaderboards);
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Map) << "the play button took the tap";

    // Back to the gun page from the Map page (its slide hides the main bar's
    // buttons too), and back again to the main page, whose bar is whole.
    menu->GetBack(true);
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Gun);
    EXPECT_FALSE(Button("ItemsButton")->gameObject().activeInHierarchy());
    menu->GetBack(true);
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Main);
    Tap("ItemsButton");
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Items);
}

// Every strip of the menu (the shop's gold, diamonds and free resources, the
// items page, the bounties) carries a scroll bar with its knob, linked both ways.
TEST_F(MenuPackTest, EveryStripHasItsScrollBar) {
    std::vector<std::string> strips;
    engine::World& world = engine::CurrentWorld();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        engine::GameObject* object = world.ObjectAt(i);
        if (!object->IsAlive()) continue;
        for (Roller* strip : object->GetComponents<Roller>()) {
            SCOPED_TRACE(object->name());
            strips.push_back(object->name());
            const Slider* bar = strip->slider.Get();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->roller.Get(), strip);
            EXPECT_NE(bar->t.Get(), nullptr) << "the knob";
            EXPECT_LT(bar->s1, bar->s2);
        }
    }
    EXPECT_EQ(strips.size(), 5U);
}

// The menu camera hands one frame to the blur on request, and the picture
// behind the panels shows the blurred half-size result.
TEST_F(MenuPackTest, TheMenuBlursOneFrameOfItsCameraIntoTheBackground) {
    BlendRenderCam* capture = BlendRenderCam::instance.Get();
    ASSERT_NE(capture, nullptr);
    const engine::Camera* camera = engine::FindObjectOfType<MenuTouchInput>()->menuCamera.Get();
    EXPECT_EQ(&capture->gameObject(), &camera->gameObject());
    EXPECT_FALSE(capture->enabled()) << "no frame is taken before one is asked for";
    MenuBlur* blur = engine::FindObjectOfType<MenuBlur>();
    ASSERT_NE(blur, nullptr);
    ASSERT_NE(blur->blurShader, nullptr);
    ASSERT_NE(blur->blendMaterial, nullptr);
    const auto* picture = blur->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sharedMaterial(), blur->blendMaterial);

    blur->RenderBlurBG();
    EXPECT_TRUE(capture->enabled());
    engine::RenderTexture frame(1280, 720, 24);
    engine::RenderTexture screen(1280, 720, 24);
    capture->PostProcessImage(frame, screen);
    EXPECT_FALSE(capture->enabled()) << "one frame a request";
    ASSERT_TRUE(blur->blendRT);
    EXPECT_EQ(blur->blendRT->width(), 640);
    EXPECT_EQ(blur->blendMaterial->mainTexture(), blur->blendRT);
}

// The blurred frame and the main picture cover the view on any screen shape,
// and follow a change of the screen's width.
TEST_F(MenuPackTest, TheMenuBackgroundsFillTheViewAsTheScreenChanges) {
    const engine::Camera* camera = engine::FindObjectOfType<MenuTouchInput>()->menuCamera.Get();
    ASSERT_TRUE(camera);
    const float height = 2 * camera->orthographicSize;
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (const Case& c :
         {Case{"16:9", 1920, 1080}, Case{"a wide phone", 2400, 1080}, Case{"4:3", 2048, 1536}}) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        engine.RunFrames(2);
        const float width = height * static_cast<float>(c.width) / static_cast<float>(c.height);
        for (const char* name : {"MenuBlurBG", "MainBG"}) {
            engine::GameObject* background = engine::GameObject::Find(name);
            ASSERT_NE(background, nullptr) << name;
            EXPECT_NE(background->GetComponent<ScaleToScreen>(), nullptr) << name;
            const engine::Vector3 scale = background->transform().localScale();
            EXPECT_NEAR(scale.x, width, 0.02f) << name;
            EXPECT_FLOAT_EQ(scale.y, height) << name;
        }
    }
    engine::Screen::ResetForTesting();
}

TEST_F(MenuPackTest, TheTopBarTakesOverTheBalanceChangesWhileItExists) {
    EXPECT_TRUE(static_cast<bool>(ShopController::topBarGoldChange));
    EXPECT_TRUE(static_cast<bool>(ShopController::topBarDiamondsChange));
    engine::SceneManager::LoadScene("Blank");
    engine.RunFrames(2);
    EXPECT_FALSE(static_cast<bool>(ShopController::topBarGoldChange)) << "the seam goes with the bar";
}

// The privacy window is a canvas over the menu, and the menu has no event
// system of its own: a finger must still reach the window's button and its
// accept control, and the main bar's items button, right behind the accept
// control, must take none of that touch.
TEST_F(MenuPackTest, AFingerOpensAndAcceptsThePrivacyWindowAndTheMenuBehindItTakesNoTouch) {
    const auto centre = [](const char* name) -> engine::Vector2 {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        const auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
        const std::optional<engine::Rect> screen = rect != nullptr ? rect->ScreenRect() : std::nullopt;
        EXPECT_TRUE(screen) << name << " is on no screen canvas";
        return screen ? screen->center() : engine::Vector2{};
    };
    TapAt(centre("OpenButton"));
    auto* window = engine::FindObjectOfType<Vexmo::Other::Info::PrivacyPolicy>();
    ASSERT_NE(window, nullptr) << "the window opened";
    const engine::Vector2 accept = centre("CloseButton");
    const engine::Vector2 items = ScreenOf("ItemsButton");
    ASSERT_LT(std::abs(accept.y - items.y), 67.5f) << "the items button lies behind the accept control";
    ASSERT_LT(std::abs(accept.x - items.x), 67.5f);
    TapAt(accept);
    Settle();
    EXPECT_EQ(engine::Prefs::GetInt(Vexmo::Other::Info::PrivacyPolicy::kAcceptedKey), 1);
    EXPECT_EQ(engine::FindObjectOfType<Vexmo::Other::Info::PrivacyPolicy>(), nullptr) << "the window closed";
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Main) << "the items page did not open";
}

// The back key over the privacy window closes the window and does nothing
// else: the menu under it, which reads the same key, leaves that press alone.
// Without the window the same press asks whether to quit.
TEST_F(MenuPackTest, TheBackKeyClosesThePrivacyWindowAndAsksNothingElse) {
    const struct {
        const char* name;
        bool window;
        bool quitQuestion;
    } cases[] = {{"on the main page", false, true}, {"over the privacy window", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.window) {
            const engine::GameObject* open = engine::GameObject::Find("OpenButton");
            ASSERT_NE(open, nullptr);
            const std::optional<engine::Rect> at = open->GetComponent<engine::RectTransform>()->ScreenRect();
            ASSERT_TRUE(at);
            TapAt(at->center());
            ASSERT_NE(engine::FindObjectOfType<Vexmo::Other::Info::PrivacyPolicy>(), nullptr);
        }
        engine::InputInjector::KeyDown(engine::KeyCode::Escape);
        engine.RunFrame();
        engine::InputInjector::KeyUp(engine::KeyCode::Escape);
        Settle();
        EXPECT_EQ(engine::FindObjectOfType<Vexmo::Other::Info::PrivacyPolicy>(), nullptr);
        EXPECT_EQ(PopupHelper::AnyPopupIsActive(), c.quitQuestion);
        EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Main);
        if (PopupHelper::AnyPopupIsActive()) {
            PopupHelper::ClosePopup();
            Settle();
        }
    }
}

// Unlimited energy bought while the menu is open: the top bar's count gives
// way to the unlimited mark and its plus button goes off; the Map page's play
// button shows no energy price on the menu built after it.
TEST_F(MenuPackTest, UnlimitedEnergyReplacesTheTopBarsCountAndSwitchesItsPlusButtonOff) {
    const auto shown = [](const std::string& name) {
        const engine::GameObject* object = engine::GameObject::Find(name);
        return object != nullptr && object->activeInHierarchy();
    };
    ASSERT_TRUE(shown("Energy"));
    EXPECT_FALSE(shown("EnergyUnlimitedMark"));
    EXPECT_TRUE(shown("EnergyCost"));
    ASSERT_TRUE(Button("EnergyPlus")->btnEnabled);

    ShopItemEnergy::SetEnergyToUnlimited();
    EXPECT_TRUE(PlayerData::prefs().unlimitedEnergy);
    EXPECT_FALSE(shown("Energy"));
    EXPECT_TRUE(shown("EnergyUnlimitedMark"));
    EXPECT_FALSE(Button("EnergyPlus")->btnEnabled);
    Tap("EnergyPlus");
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Main) << "the plus button leads nowhere now";

    Enter();  // the menu scene anew, as after a mission
    EXPECT_TRUE(shown("EnergyUnlimitedMark"));
    EXPECT_FALSE(Button("EnergyPlus")->btnEnabled);
    EXPECT_FALSE(shown("EnergyCost"));
}

// The main bar's rebind button shows the rebind window over the menu, which
// takes the touches meant for the menu beneath; a row's button and then a
// gamepad button bind that action to it; the close button hides the window.
TEST_F(MenuPackTest, TheRebindButtonShowsTheRebindWindowWhereAGamepadButtonRebindsTheShot) {
    const engine::Vector2 options = ScreenOf("OptionsButton");
    Tap("RebindButton");
    engine.RunFrames(2);
    ASSERT_TRUE(InputRebindWindow::isEnabled);
    ASSERT_NE(Options::GetKeyJoystick(GameInputKey::Shoot), engine::KeyCode::JoystickButton5);
    TapAt(options);
    Settle();
    EXPECT_FALSE(PopupHelper::Instance()->anyPopupActive()) << "the window took the touch";

    Tap("RebindShootJoyKey");
    engine.RunFrames(2);
    EXPECT_TRUE(InputRebindWindow::isDetectingKey);
    engine::InputInjector::KeyDown(engine::KeyCode::JoystickButton5);
    engine.RunFrames(2);
    engine::InputInjector::KeyUp(engine::KeyCode::JoystickButton5);
    engine.RunFrame();
    EXPECT_FALSE(InputRebindWindow::isDetectingKey);
    EXPECT_EQ(Options::GetKeyJoystick(GameInputKey::Shoot), engine::KeyCode::JoystickButton5);
    const auto& stored = PlayerData::prefs().padConfigurations;
    ASSERT_TRUE(stored && stored->size() == 1u) << "the bindings saved with the record";
    const std::string& saved = stored->begin()->second;
    // The shot's list, keyboard then gamepad; JoystickButton5 is key code 335.
    const size_t shoot = saved.find("\"shootKeys\":[");
    ASSERT_NE(shoot, std::string::npos) << saved;
    const std::string keys = saved.substr(shoot, saved.find(']', shoot) - shoot);
    EXPECT_EQ(keys.substr(keys.rfind(',') + 1), "335") << saved;

    Tap("CloseRebind");
    engine.RunFrames(2);
    EXPECT_FALSE(InputRebindWindow::isEnabled);
}

// The sign-in prompt comes with the first menu of a run: it counts the
// session and, online in a prompting session, opens over the menu, where a
// finger answers it. The menu a mission returns to places none.
class LoginPromptTest : public menutest::MenuScene {};

TEST_F(LoginPromptTest, TheRunsFirstMenuPlacesThePromptAndItsSignInButtonAnswersAFinger) {
    StartedUp();
    Login::isConnected = [] { return true; };
    ASSERT_TRUE(Global::firstTime);
    Enter();
    engine.RunFrames(30);  // its slide-in
    Login* login = engine::FindObjectOfType<Login>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(engine::Prefs::GetInt(Login::kSessionKey), 1);
    ASSERT_TRUE(login->popupLogin);
    engine::GameObject* button = engine::GameObject::Find("LoginButton");
    ASSERT_NE(button, nullptr);
    const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
    const engine::Vector3 screen = camera.WorldToScreenPoint(button->transform().position());
    engine::InputInjector::TouchDown(0, {screen.x, screen.y});
    engine.RunFrame();
    engine::InputInjector::TouchUp(0, {screen.x, screen.y});
    engine.RunSeconds(2);
    EXPECT_EQ(engine::Prefs::GetInt(Login::kPlayGameServicesLoginKey), 1) << "the sign-in was chosen";
    EXPECT_EQ(engine::FindObjectOfType<Login>(), nullptr) << "the answered prompt is gone";

    Enter();  // back from a mission
    EXPECT_EQ(engine::FindObjectOfType<Login>(), nullptr);
    EXPECT_EQ(engine::Prefs::GetInt(Login::kSessionKey), 1) << "one session a run";
}

// The menu's camera is the interface camera: the hints fit themselves to the
// screen through it, and the rollers and sliders read a finger through it.
TEST_F(MenuPackTest, TheMenuCameraIsTheInterfaceCameraTheHintsFitThemselvesWith) {
    const engine::Camera* menuCamera = engine::FindObjectOfType<MenuTouchInput>()->menuCamera.Get();
    ASSERT_TRUE(menuCamera);
    EXPECT_EQ(OrthoCam::cam(), menuCamera);
    MenuTutorialController* tutorial = MenuTutorialController::Instance();
    ASSERT_TRUE(tutorial && tutorial->elementsHolder);
    tutorial->Init();
    ASSERT_FALSE(tutorial->elementsHolder->element.empty());
    for (const auto& bubble : tutorial->elementsHolder->element) {
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->elementCam.Get(), menuCamera) << bubble->gameObject().name();
    }
}

}  // namespace
