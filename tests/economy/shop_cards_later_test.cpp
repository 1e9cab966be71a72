// The shop strips' cards and the items page's made over the frames after
// their pages switch on: once all are made they stand object by object where
// cards made at once stand (the world's order, ids, registries, the strip's
// lists and the cards' places), whether the frames made them or their page
// opening did.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/menus/shop_pages.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item.h"
#include "game/economy/special_offer_manager.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/ui/popup_helper.h"
#include "game/ui/widgets/roller.h"
#include "game/ui/widgets/slider.h"
#include "tests/data/energy_test_support.h"
#include "tests/economy/later_cards_support.h"

namespace {

using later_testing::Below;
using later_testing::ExpectSame;

using Pages = std::vector<std::string>;
// The pages with cards made later, and those a shop page opening fills.
const Pages kStripPages = {"shopGold", "shopDiamonds", "shopFreeResources", "itemsPage"};
const Pages kShopStrips = {"shopGold", "shopDiamonds", "shopFreeResources"};

// What a build shows of its pages, ids counted from its root's.
struct Seen {
    // World order: name, local x and y, ids of the object and its components.
    std::vector<std::string> objects;
    std::vector<std::string> cards;    // the card registry's order
    std::vector<std::string> updated;  // the frame update registry's order
    std::vector<std::string> strips;   // each strip's cards, their transforms and the bar's end
};

class ShopCardsLaterTest : public energy_testing::EnergyTest {
protected:
    ShopCardsLaterTest() {
        content::RegisterContent();
        GameDataHolder::LoadShopItems();
        GameDataHolder::LoadIAPs();
        (void)PopupHelper::Instance();
        // A plain offer card in front of the gold and diamond strips, so an
        // offer change moves the cards.
        OfferRoller::showOfferInShop = [](engine::GameObject* current, Roller& strip) {
            if (current != nullptr) return current;
            engine::GameObject& card = engine::GameObject::Create("OfferCard");
            card.transform().SetParent(&strip.transform(), false);
            return &card;
        };
        engine.RunFrame();
    }
    ~ShopCardsLaterTest() override {
        for (engine::GameObject* root : roots) engine::Destroy(*root);
        engine.RunFrame();
        Global::SetActivePage(Global::MenuPages::Main);
        Vexmo::Connectivity::Internal::ConnectivityBase::onNetworkStateChangeEvent.Clear();
        ShopController::ResetForTesting();
        SpecialOfferManager::SetActiveOffer(SpecialOfferManager::SpecialOfferType::None);
        OfferRoller::ResetForTesting();
    }

    // The shop pages under a root of their own, switched on together as the
    // menu scene switches its pages on, then `read` with the cards as they
    // stand, and the pages seen after `read`.
    Seen Build(bool cardsOverFrames, const std::function<void()>& read,
               const Pages& seenPages = kStripPages) {
        engine::GameObject& root = engine::GameObject::Create("Pages");
        roots.push_back(&root);
        root.SetActive(false);
        std::map<std::string, engine::GameObject*> panels;
        for (const char* page :
             {"shopGold", "shopDiamonds", "shopFreeResources", "shopEnergy", "itemsPage"}) {
            engine::GameObject& panel = engine::GameObject::Create(page);
            panel.transform().SetParent(&root.transform(), false);
            panels[page] = &panel;
        }
        content::BuildShopPages(panels, cardsOverFrames);
        root.SetActive(true);
        engine::GameObject& after = engine::GameObject::Create("after");
        after.transform().SetParent(&root.transform(), false);
        engine.RunFrame();
        lastPanels = panels;
        madeFirst = Made(seenPages);
        read();
        madeAll = Made(seenPages);
        return Look(root, after.GetInstanceID(), panels, seenPages);
    }

    [[nodiscard]] static Roller& Strip(const std::map<std::string, engine::GameObject*>& panels,
                                       const std::string& page) {
        return *panels.at(page)->transform().Find("Strip")->gameObject().GetComponent<Roller>();
    }
    // The cards on the last build's strips of those pages.
    [[nodiscard]] size_t Made(const Pages& pages = kStripPages) const {
        size_t made = 0;
        for (const std::string& page : pages) made += Strip(lastPanels, page).itemElements.size();
        return made;
    }

    // Objects made after the build (a read's offer card) show no ids: when
    // they come among the cards' own first-frame work is not the build's.
    Seen Look(engine::GameObject& root, int last, const std::map<std::string, engine::GameObject*>& panels,
              const Pages& pages) const {
        Seen seen;
        const int first = root.GetInstanceID();
        engine::World& world = engine::CurrentWorld();
        const auto shown = [&](const engine::Transform& t) {
            return std::any_of(pages.begin(), pages.end(), [&](const std::string& page) {
                return Below(panels.at(page)->transform(), t);
            });
        };
        const auto label = [&](const engine::Component& c) {
            return c.gameObject().name() + "#" + std::to_string(c.GetInstanceID() - first);
        };
        for (size_t i = 0; i < world.ObjectCount(); ++i) {
            engine::GameObject* object = world.ObjectAt(i);
            if (!object->IsAlive() || !shown(object->transform())) continue;
            const engine::Vector3 at = object->transform().localPosition();
            std::string line = object->name() + " " + std::to_string(at.x) + " " + std::to_string(at.y);
            if (object->GetInstanceID() <= last) {
                line += " " + std::to_string(object->GetInstanceID() - first);
                for (const engine::Component* c : object->Components())
                    line += " " + std::to_string(c->GetInstanceID() - first);
            }
            seen.objects.push_back(line);
        }
        world.ComponentsOf<ShopItem>().ForEach([&](engine::Component& c) {
            if (shown(c.transform())) seen.cards.push_back(label(c));
        });
        world.Overriding(engine::OptionalCallback::FrameUpdate).ForEach([&](engine::Component& c) {
            if (shown(c.transform())) seen.updated.push_back(label(c));
        });
        for (const std::string& page : pages) {
            const Roller& strip = Strip(panels, page);
            std::string line = page + " bar " + std::to_string(strip.slider->lastElement);
            for (const auto& card : strip.itemElements) line += " " + label(*card);
            for (const auto& placed : strip.itemElementsTransforms)
                line += " " + std::to_string(placed->GetInstanceID() - first);
            seen.strips.push_back(line);
        }
        return seen;
    }

    // The services a card's first set-up starts are there before both builds,
    // as the boot leaves them for the menu. Only `pages` are compared: the
    // read has their cards all made.
    void ExpectAsAtOnce(
        const std::function<void()>& read, const std::function<void()>& before = [] {},
        const Pages& pages = kStripPages) {
        Build(false, [] {});
        const Seen atOnce = Build(
            false,
            [&] {
                before();
                read();
            },
            pages);
        ASSERT_EQ(madeFirst, madeAll);
        const size_t cards = madeAll;
        const Seen later = Build(
            true,
            [&] {
                before();
                read();
            },
            pages);
        ASSERT_LT(madeFirst, madeAll) << "the cards after the first wait for later frames";
        EXPECT_EQ(madeAll, cards);
        ExpectSame("objects", later.objects, atOnce.objects);
        ExpectSame("cards", later.cards, atOnce.cards);
        ExpectSame("updated", later.updated, atOnce.updated);
        ExpectSame("strips", later.strips, atOnce.strips);
    }

    std::vector<engine::GameObject*> roots;
    std::map<std::string, engine::GameObject*> lastPanels;
    size_t madeFirst = 0;  // strip cards made in the first frame after the pages switched on
    size_t madeAll = 0;    // and after the read
};

TEST_F(ShopCardsLaterTest, AfterFramesPass) {
    ExpectAsAtOnce([this] { engine.RunFrames(10); });
}

// A page opening makes its own cards at once; the other pages' wait.
TEST_F(ShopCardsLaterTest, WhenTheirPageOpens) {
    struct Case {
        const char* name;
        Global::MenuPages page;
        Pages filled;
    };
    const Case cases[] = {{"the shop", Global::MenuPages::Shop, kShopStrips},
                          {"the gold tab", Global::MenuPages::ShopGold, kShopStrips},
                          {"the free resources tab", Global::MenuPages::ShopFreeResources, kShopStrips},
                          {"the items page", Global::MenuPages::Items, {"itemsPage"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAsAtOnce(
            [&c] {
                Global::SetActivePage(Global::MenuPages::Main);
                Global::SetActivePage(c.page);
            },
            [] {}, c.filled);
    }
}

// The offer card comes in front while cards wait: the late ones take the
// slots after it, as cards made at once were moved there.
TEST_F(ShopCardsLaterTest, AfterAnOfferChangeWhileCardsWait) {
    ExpectAsAtOnce(
        [this] { engine.RunFrames(10); },
        [] { SpecialOfferManager::onOfferChanged.Fire(SpecialOfferManager::SpecialOfferType::StarterPack); });
}

TEST_F(ShopCardsLaterTest, AnotherPageOpeningLeavesThemToTheFrames) {
    size_t afterGunPage = 0;
    Build(true, [&] {
        Global::SetActivePage(Global::MenuPages::Gun);
        afterGunPage = Made();
    });
    EXPECT_EQ(afterGunPage, madeFirst);
    EXPECT_EQ(madeAll, madeFirst);
    engine.RunFrames(10);
    EXPECT_GT(Made(), madeFirst);
}

// The second card's set-up starts a service elsewhere, under numbers set
// aside for the cards after it: the cards that no longer fit take new ones
// rather than run the block out, and every card is made.
TEST_F(ShopCardsLaterTest, ACardThatStartsAServiceLeavesNoCardUnmade) {
    int built = 0;
    engine::Resources::RegisterTemplate("Test/ServiceCard", [&built](engine::GameObject& /*root*/) {
        if (++built == 2) (void)engine::GameObject::Create("Service");
    });
    engine::GameObject& panel = engine::GameObject::Create("shopGold");
    roots.push_back(&panel);
    panel.SetActive(false);
    engine::GameObject& stripObject = engine::GameObject::Create("Strip");
    stripObject.transform().SetParent(&panel.transform(), false);
    auto& strip = stripObject.AddComponent<GoldRoller>();
    strip.init = false;
    auto& page = panel.AddComponent<ShopGoldContent>();
    page.roller = engine::Ref<Roller>(strip);
    page.itemPrefab = engine::Resources::LoadTemplate("Test/ServiceCard");
    page.cardsOverFrames = true;
    panel.SetActive(true);
    ASSERT_EQ(strip.itemElements.size(), 1u);
    engine.RunFrames(10);
    EXPECT_EQ(static_cast<int>(strip.itemElements.size()), GameDataHolder::shopGoldItems.Count());
    EXPECT_EQ(strip.itemElementsTransforms.size(), strip.itemElements.size());
}

}  // namespace
