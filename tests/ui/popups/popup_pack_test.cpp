// The shipped popup content: all layouts and the special-offer layouts, each
// popup template with its view and the clips it plays with their end events,
// and a broken layout file named in its error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/code/content_pack.h"
#include "content/code/every_key.h"
#include "content/code/ui/popup_layouts.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/physics/box_collider_2d.h"
#include "game/ui/popups/conflict_popup.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_data_json.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "tests/ui/popups/popup_test_support.h"

namespace uitest {
namespace {

class PopupPackTest : public PopupTest {};

TEST_F(PopupPackTest, TheLayoutsCoverEveryIdAndEveryOfferTemplate) {
    const auto asset = manager->popupDataSO();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->popupData.size(), 19U);
    EXPECT_EQ(asset->specialOfferPopupData.size(), 5U) << "offer template ids 0 to 4";
    for (size_t id = 0; id < asset->popupData.size(); ++id) {
        SCOPED_TRACE("layout " + std::to_string(id));
        const PopupData& layout = asset->popupData[id];
        EXPECT_GE(layout.texts.size(), 2U) << "a title and a text";
        EXPECT_FALSE(layout.buttons.empty());
        EXPECT_LE(layout.buttons.size(), 3U) << "the views have three slots";
    }
    // The slots each template's content fills: a text slot short drops a text, an icon slot
    // short drops a good's picture.
    struct Slots {
        const char* name;
        size_t texts;
        size_t icons;
    };
    const Slots slots[] = {{"0 gun", 8, 2},
                           {"1 gun and two goods", 11, 4},
                           {"2 gun and one good", 10, 3},
                           {"3 diamond discount", 4, 1},
                           {"4 extra cash", 4, 1}};
    ASSERT_EQ(asset->specialOfferPopupData.size(), std::size(slots));
    for (size_t id = 0; id < std::size(slots); ++id) {
        SCOPED_TRACE(slots[id].name);
        const SpecialOfferPopupData& offer = asset->specialOfferPopupData[id];
        EXPECT_EQ(offer.texts.size(), slots[id].texts);
        EXPECT_EQ(offer.icons.size(), slots[id].icons);
        EXPECT_GT(offer.texts.size(), PopupSpecialOfferController::kTimeLabel);
    }
}

TEST_F(PopupPackTest, EveryTemplateCarriesItsViewAndClips) {
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        std::function<bool(engine::GameObject&)> hasView;
    };
    const auto generic = [](engine::GameObject& o) {
        return o.GetComponent<PopupGenericController>() != nullptr;
    };
    const auto fixed = [](engine::GameObject& o) { return o.GetComponent<PopupController>() != nullptr; };
    // The shop strips' card: the offer view whose buy buttons can ride a strip.
    const auto offerCard = [](engine::GameObject& o) {
        const auto* view = o.GetComponent<PopupSpecialOfferController>();
        if (view == nullptr || view->holder.Get() == nullptr || view->specialOfferButtons.empty())
            return false;
        for (const auto& button : view->specialOfferButtons) {
            if (button.Get() == nullptr) return false;
        }
        return true;
    };
    // Any popup may be closed with either of the two slides out (a popup asked
    // for over another closes the one shown with "SlideOutBottomPopup"); the
    // offer also closes itself with its own.
    const std::vector<std::string> slides = {"SlideInTopPopup", "SlideOutTopPopup", "SlideOutBottomPopup"};
    const auto with = [&slides](std::vector<std::string> own) {
        own.insert(own.end(), slides.begin(), slides.end());
        return own;
    };
    const std::vector<std::string> offer = with({"SlideInTopOfferPopup", "SlideOutTopOfferPopup"});
    const std::vector<Case> cases = {
        {"GenericPopup", slides, generic},
        {"GenericPopupSpecial", slides, generic},
        {"RaterPopup", slides, generic},
        {"ExitPopup", slides, fixed},
        {"OptionsPopup", slides, fixed},
        {"OptionsPopupGamepad", slides, fixed},
        {"LevelUpPopup", with({"LevelUpAnim"}), fixed},
        {"ConflictPopup", slides,
         [](engine::GameObject& o) { return o.GetComponent<ConflictPopup>() != nullptr; }},
        {"SpecialOffer", offer,
         [](engine::GameObject& o) { return o.GetComponent<PopupSpecialOfferController>() != nullptr; }},
        {"SpecialOfferShop", offer, offerCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Template* source = engine::Resources::LoadTemplate(c.name);
        ASSERT_NE(source, nullptr);
        engine::GameObject& made = engine::Instantiate(*source);
        EXPECT_TRUE(c.hasView(made));
        const auto* player = made.GetComponent<engine::Animation>();
        ASSERT_NE(player, nullptr);
        for (const std::string& clip : c.clips) {
            const engine::SharedClip found = player->GetClip(clip);
            ASSERT_NE(found, nullptr) << clip;
            const bool opens = clip.find("In") != std::string::npos || clip == "LevelUpAnim";
            EXPECT_NE(found->FindEvent(opens ? "PopupAnimationInEnded" : "PopupAnimationOutEnded"), nullptr)
                << clip;
        }
    }
    EXPECT_NE(manager->exitPopup, nullptr);
    EXPECT_NE(manager->conflictPopup, nullptr);
}

// A popup that slid out keeps its object: its buttons must then lie beyond
// the interface cameras' view (4 units each side of the middle, in the menu
// and on the HUD), or a finger there would press a closed popup's button.
TEST_F(PopupPackTest, ASlidPopupsButtonsLieBeyondTheInterfaceView) {
    constexpr float kInterfaceHalfHeight = 4;
    const auto asset = manager->popupDataSO();
    ASSERT_NE(asset, nullptr);
    float reach = 0;  // the farthest a button's box reaches from the window's middle
    for (const PopupData& layout : asset->popupData) {
        for (const auto& button : layout.buttons) reach = std::max(reach, std::abs(button.buttonPosition.y));
    }
    engine::GameObject& made = engine::Instantiate(*engine::Resources::LoadTemplate("GenericPopup"));
    float halfBox = 0;
    for (const auto* box : made.GetComponentsInChildren<engine::BoxCollider2D>(true))
        halfBox = std::max(halfBox, box->size.y / 2);
    reach += halfBox;
    const auto* player = made.GetComponent<engine::Animation>();
    ASSERT_NE(player, nullptr);
    for (const auto& [clip, atEnd] :
         {std::pair{"SlideOutTopPopup", true}, std::pair{"SlideOutBottomPopup", true},
          std::pair{"SlideInTopPopup", false}}) {
        SCOPED_TRACE(clip);
        const engine::SharedClip found = player->GetClip(clip);
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(found->curves().size(), 1u);
        const float holderY = found->curves().front().curve.Evaluate(atEnd ? found->length() : 0);
        EXPECT_GE(std::abs(holderY) - reach, kInterfaceHalfHeight);
    }
}

// The shipped file is read straight from its text, as the document read gives it.
TEST_F(PopupPackTest, TheShippedLayoutsReadStraightAsThroughTheDocument) {
    std::ifstream in(content::DefaultContentFolder() / "Popups" / "PopupDataSO.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PopupDataSO direct;
    ASSERT_TRUE(content::TryReadEveryKey(text, direct));
    EXPECT_EQ(engine::ToJson(direct),
              engine::ToJson(engine::FromJson<PopupDataSO>(text, engine::JsonReading::Strict)));
}

TEST_F(PopupPackTest, ABrokenLayoutFileNamesItself) {
    struct Case {
        const char* name;
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {"not JSON", "{\"popupData\": [", "Popups/PopupDataSO.json"},
        {"a field of the wrong type", "{\"popupData\": [{\"texts\": 3}]}", "$.popupData[0].texts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)content::ReadPopupLayouts(c.json);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace uitest
