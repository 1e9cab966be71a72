// The daily missions page's cards after the first, made when the page first
// opens: they stand object by object where cards made with the page stand
// (the world's order, ids, registries and the page's list), whichever way
// the page first switches on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/code/menus/daily_features.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/economy/daily_mission.h"
#include "game/economy/daily_missions_page.h"
#include "game/menus/animation_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/ui/widgets/animation_helper.h"
#include "tests/economy/later_cards_support.h"
#include "tests/menus/menu_scene_support.h"

namespace {

using later_testing::Below;
using later_testing::ExpectSame;

// What a build shows of its page, ids counted from its root's.
struct Seen {
    std::vector<std::string>
        objects;                     // world order: name, place, active, ids of the object and its components
    std::vector<std::string> cards;  // the card registry's order
    std::vector<std::string> updated;  // the frame update registry's order
    std::vector<std::string> listed;   // the page's own list
};

class DailyMissionsLaterTest : public menutest::MenuScene {
protected:
    DailyMissionsLaterTest() {
        StartedUp();
        Global::firstTime = false;
    }
    ~DailyMissionsLaterTest() override {
        for (engine::GameObject* root : roots) engine::Destroy(*root);
        engine.RunFrame();
    }

    // The daily features on a menu of their own, the menu's controller off;
    // then `read`, and what the page shows after it.
    Seen Build(bool cardsOnFirstOpen, const std::function<void(DailyMissionsPage&)>& read) {
        engine::GameObject& root = engine::GameObject::Create("Menu");
        roots.push_back(&root);
        engine::GameObject& controls = engine::GameObject::Create("Controls");
        controls.transform().SetParent(&root.transform(), false);
        controls.SetActive(false);
        auto& menu = controls.AddComponent<MainMenuController>();
        auto& manager = controls.AddComponent<AnimationManager>();
        menu.animationManager = engine::Ref<AnimationManager>(manager);
        engine::GameObject& panel = engine::GameObject::Create("dailyMissionsPage");
        panel.transform().SetParent(&root.transform(), false);
        manager.dailyMissionsPage = engine::Ref<AnimationHelper>(panel.AddComponent<AnimationHelper>());
        content::BuildDailyFeatures(menu, cardsOnFirstOpen);
        engine::GameObject& after = engine::GameObject::Create("after");
        after.transform().SetParent(&root.transform(), false);
        engine.RunFrame();
        DailyMissionsPage& page = *DailyMissionsPage::instance;
        madeFirst = page.dailyMissions.size();
        read(page);
        madeAll = page.dailyMissions.size();
        return Look(root, panel, after.GetInstanceID(), page);
    }

    static Seen Look(engine::GameObject& root, engine::GameObject& panel, int last,
                     const DailyMissionsPage& page) {
        Seen seen;
        const int first = root.GetInstanceID();
        engine::World& world = engine::CurrentWorld();
        const auto label = [&](const engine::Component& c) {
            return c.gameObject().name() + "#" + std::to_string(c.GetInstanceID() - first);
        };
        for (size_t i = 0; i < world.ObjectCount(); ++i) {
            engine::GameObject* object = world.ObjectAt(i);
            if (!object->IsAlive() || !Below(panel.transform(), object->transform())) continue;
            const engine::Vector3 at = object->transform().localPosition();
            std::string line = object->name() + " " + std::to_string(at.x) + " " + std::to_string(at.y) +
                               (object->activeInHierarchy() ? " on" : " off");
            if (object->GetInstanceID() <= last) {
                line += " " + std::to_string(object->GetInstanceID() - first);
                for (const engine::Component* c : object->Components())
                    line += " " + std::to_string(c->GetInstanceID() - first);
            }
            seen.objects.push_back(line);
        }
        world.ComponentsOf<DailyMission>().ForEach([&](engine::Component& c) {
            if (Below(panel.transform(), c.transform())) seen.cards.push_back(label(c));
        });
        world.Overriding(engine::OptionalCallback::FrameUpdate).ForEach([&](engine::Component& c) {
            if (Below(panel.transform(), c.transform())) seen.updated.push_back(label(c));
        });
        for (const auto& card : page.dailyMissions) seen.listed.push_back(label(*card));
        return seen;
    }

    std::vector<engine::GameObject*> roots;
    size_t madeFirst = 0;  // cards made with the page
    size_t madeAll = 0;    // and after the read
};

TEST_F(DailyMissionsLaterTest, TheCardsStandAsIfMadeWithThePageWhenItFirstSwitchesOn) {
    struct Case {
        const char* name;
        std::function<void(DailyMissionsPage&)> read;
    };
    const Case cases[] = {
        {"the menu opens the page",
         [](DailyMissionsPage&) {
             Global::SetActivePage(Global::MenuPages::DailyMissions);
             DailyMissionsPage::FollowActivePage();
         }},
        {"the page is switched on directly",
         [](DailyMissionsPage& page) { page.gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen atOnce = Build(false, c.read);
        ASSERT_EQ(madeFirst, 4u) << "two mission cards, the video card and the offer-wall card";
        ASSERT_EQ(madeAll, madeFirst);
        const Seen later = Build(true, c.read);
        EXPECT_EQ(madeFirst, 1u) << "the page is built with its first card only";
        EXPECT_EQ(madeAll, 4u);
        ExpectSame("objects", later.objects, atOnce.objects);
        ExpectSame("cards", later.cards, atOnce.cards);
        ExpectSame("updated", later.updated, atOnce.updated);
        ExpectSame("listed", later.listed, atOnce.listed);
        Global::SetActivePage(Global::MenuPages::Main);
    }
}

// Another page opening leaves the cards waiting; the first opening makes
// them once, and a second opening makes no more.
TEST_F(DailyMissionsLaterTest, OnlyTheirPageMakesTheCardsAndOnlyOnce) {
    Build(true, [](DailyMissionsPage&) {
        Global::SetActivePage(Global::MenuPages::Shop);
        DailyMissionsPage::FollowActivePage();
    });
    EXPECT_EQ(madeAll, 1u);
    DailyMissionsPage& page = *DailyMissionsPage::instance;
    for (int visit = 0; visit < 2; ++visit) {
        Global::SetActivePage(Global::MenuPages::DailyMissions);
        DailyMissionsPage::FollowActivePage();
        Global::SetActivePage(Global::MenuPages::Main);
        DailyMissionsPage::FollowActivePage();
    }
    EXPECT_EQ(page.dailyMissions.size(), 4u);
    EXPECT_FALSE(page.gameObject().activeSelf());
}

}  // namespace
