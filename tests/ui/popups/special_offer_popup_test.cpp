// The special-offer view: popup and shop modes, the cached view per offer
// layout, the gun preview, the countdown on label 2 and the offer's end, the
// video buttons, and an offer that replaces an open popup keeping the
// background under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ad_manager.h"
#include "game/data/string_icon_label.h"
#include "game/economy/special_offer.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/special_offer_cam.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "tests/ads/ads_test_support.h"
#include "tests/ui/popups/popup_test_support.h"

namespace uitest {
namespace {

// Shows special offers through PopupHelper::ShowSpecialOfferPopup, or sets the shop card up
// directly with SetupWithSize, and checks the view, its camera, the background and the captured
// layout data. The fixture holds one offer on layout 1 with entries for two buttons, and a test
// changes these before the show that uses them. After a show, the view is taken from the manager's
// active popup. Tests that depend on an animation having ended run frames first, with Settle or
// RunSeconds.
class SpecialOfferPopupTest : public PopupTest {
protected:
    // The two camera places differ in the sign of y, -20 for the shop and 20 for a popup, so the
    // camera's position alone tells which mode a view was set up in.
    SpecialOfferPopupTest() {
        cam = &engine::GameObject::Create("OfferCam").AddComponent<SpecialOfferCam>();
        cam->shopPos = {0, -20, 0};
        cam->popupPos = {0, 20, 0};
        offer.offerTemplateID = 1;
        entries.buttonActions = {[this] { ++bought; }, [] {}};
        entries.popupTexts = {std::make_shared<StringData>("Starter pack"),
                              std::make_shared<StringData>("All in one"), std::make_shared<StringData>("")};
        entries.buttonActive = {true, true};
    }
    // Hides the base fixture's View(id) inside these tests. The cast gives null when no popup is
    // active or the active one is of another kind, so a test may dereference the result only while
    // an offer is showing.
    PopupSpecialOfferController* View() const {
        return dynamic_cast<PopupSpecialOfferController*>(manager->activePopupController());
    }
    // Checks nothing on the way: the view must have more than kTimeLabel texts, and that label's
    // object must carry a TextMesh.
    static std::string TimeText(const PopupSpecialOfferController& view) {
        return view.texts[PopupSpecialOfferController::kTimeLabel]->GetComponent<engine::TextMesh>()->text;
    }

    SpecialOfferCam* cam = nullptr;
    SpecialOffer offer;
    PopupSpecialOfferEntries entries;
    int bought = 0;
};

TEST_F(SpecialOfferPopupTest, APopupShowingUsesTheOffersLayoutAndItsCachedView) {
    // Both shows in this test get the same callback, so the count separates a newly made view (1)
    // from a reused one (still 1 after the second show).
    int created = 0;
    const auto onCreated = [&](engine::GameObject&) { ++created; };
    PopupHelper::ShowSpecialOfferPopup(offer, entries, onCreated);
    PopupSpecialOfferController& view = *View();
    EXPECT_EQ(view.popupID, "SpecialOfferPopup1");
    EXPECT_EQ(cam->transform().position(), cam->popupPos);
    EXPECT_EQ(view.transform().localPosition(), (engine::Vector3{0, 0, -0.7f}));
    EXPECT_TRUE(view.shopHideableObjects->activeSelf());
    // The count follows the layout and not the entries: layout 1 has eleven texts in the shipped
    // pack, while the fixture gives only three.
    EXPECT_EQ(view.texts.size(), manager->popupDataSO()->specialOfferPopupData[1].texts.size())
        << "grown to the layout";
    EXPECT_EQ(Shown(view.icons), 0) << "no icons given";
    EXPECT_FALSE(view.gunRTPlane->activeSelf()) << "no gun to preview";
    EXPECT_TRUE(manager->specialOfferPopupActive);
    // The background sits at z -0.4 while the offer shows and at 0.9 once it has closed. Checking
    // both values proves that the close undoes the move.
    EXPECT_FLOAT_EQ(manager->BlendBG->transform().localPosition().z, -0.4f);
    for (const auto& button : view.specialOfferButtons)
        EXPECT_EQ(button->buttonMechanic, SpecialOfferButton::ButtonMechanic::Popup);
    view.DoAction1();
    EXPECT_EQ(bought, 1);
    // The opening animation has to run out before the close is asked for. The second of frames
    // after ClosePopup then lets the closing finish before the flags are read.
    Settle();
    view.ClosePopup();
    engine.RunSeconds(1);
    EXPECT_FALSE(manager->specialOfferPopupActive);
    EXPECT_FLOAT_EQ(manager->BlendBG->transform().localPosition().z, 0.9f);

    // The gun is set only for the second show, so the same view has to turn its preview plane from
    // hidden to shown.
    entries.previewGun = 4;
    PopupHelper::ShowSpecialOfferPopup(offer, entries, onCreated);
    // Comparing addresses proves the reuse. The reference from the first show stays usable because
    // closing keeps the view's object.
    EXPECT_EQ(View(), &view);
    EXPECT_EQ(created, 1) << "the creation callback is for a new view only";
    EXPECT_TRUE(view.gunRTPlane->activeSelf());
    EXPECT_EQ(cam->shownGun, 4);
}

TEST_F(SpecialOfferPopupTest, TheShopCardHidesThePopupParts) {
    engine::GameObject& card = engine::Instantiate(*engine::Resources::LoadTemplate("SpecialOffer"));
    auto& view = *card.GetComponent<PopupSpecialOfferController>();
    // The `true` selects the shop mode, which the checks below see as the camera at shopPos and
    // the popup-only parts hidden.
    view.SetupWithSize(manager->popupDataSO()->specialOfferPopupData[3], "Shop", true, entries);
    EXPECT_EQ(cam->transform().position(), cam->shopPos);
    EXPECT_FALSE(view.shopHideableObjects->activeSelf());
    EXPECT_TRUE(view.holder->activeSelf());
    EXPECT_EQ(view.transform().localPosition(), view.shopPos);
}

TEST_F(SpecialOfferPopupTest, TheCountdownShowsOnLabelTwoUntilTheOfferEnds) {
    SpecialOfferManager::offerStatus = SpecialOfferManager::OfferStatus::Active;
    PopupHelper::ShowSpecialOfferPopup(offer, entries, nullptr);
    PopupSpecialOfferController& view = *View();
    // 3725 seconds are 1 × 3600 + 2 × 60 + 5, hence one hour, two minutes and five seconds.
    SpecialOfferManager::updateTimer.Fire(3725.0f);
    EXPECT_EQ(TimeText(view), "01:02:05");
    SpecialOfferManager::onComplete.Fire();
    EXPECT_EQ(TimeText(view), "Offer expired");
    EXPECT_FALSE(view.buttons[0]->button->script->enabled()) << "the buy button goes grey";
    // A view still listening would replace the end text with a ten-second time here.
    SpecialOfferManager::updateTimer.Fire(10.0f);
    EXPECT_EQ(TimeText(view), "Offer expired") << "the countdown is no longer followed";
}

TEST_F(SpecialOfferPopupTest, AVideoButtonIsOnOnlyOnlineWithAVideoReady) {
    PopupHelper::ShowSpecialOfferPopup(offer, entries, nullptr);
    PopupSpecialOfferController& view = *View();
    Settle();
    BasicButton& video = *view.buttons[1]->button->script;
    // The rest only means something if layout 1 puts a video button in the second slot, so another
    // type stops the test.
    ASSERT_EQ(view.buttons[1]->button->type, Button::ButtonType::Video);
    // Offline while the manager comes up, then a device online whose video is loaded or not.
    auto setter = std::make_shared<ads_testing::RecordingAdSetter>();
    // The test keeps its own pointer to the setter, so each case can change whether a video is
    // loaded after the manager has taken it.
    AdManager::Instance()->UseAdSetterForTesting(setter);
    AdParameters::current.isConnected = [] { return true; };
    struct Case {
        const char* name;
        bool connected, ready, enabled;
    };
    // The first row turns the button on, and the other two each take away one of the two
    // conditions.
    for (const Case& c : {Case{"online, video ready", true, true, true}, Case{"offline", false, true, false},
                          Case{"no video", true, false, false}}) {
        SCOPED_TRACE(c.name);
        setter->rewardedVideoLoaded = c.ready;
        view.RefreshVideoButtonState(c.connected);
        engine.RunSeconds(1);
        EXPECT_EQ(video.btnEnabled, c.enabled);
    }
}

TEST_F(SpecialOfferPopupTest, AnOfferReplacingAPopupKeepsTheBackgroundUnderIt) {
    // Id 18 is the last of the nineteen shipped generic layouts, numbered from 0.
    PopupHelper::CreatePopup(18, Request(1), false);
    Settle();
    PopupHelper::ShowSpecialOfferPopup(offer, entries, nullptr);
    // Long enough for the replaced popup's close to play out. Checked earlier, the background
    // could still be up merely because that close had not ended.
    engine.RunSeconds(1.5);
    EXPECT_TRUE(manager->blendActive) << "the old popup's close did not fade it out";
    // The global timeline must stay stopped as well: the old popup's close may not set it running
    // while the offer is up.
    EXPECT_FALSE(TimeManager::Instance()->IsTimeActive(TimeManager::Timelines::Global));
    EXPECT_NE(View(), nullptr);
}

TEST_F(SpecialOfferPopupTest, AnOfferWithoutALayoutShowsNothing) {
    // The pack has offer layouts 0 to 4, so 9 lies past the end and must be reported instead of
    // indexed.
    offer.offerTemplateID = 9;
    // The capture has to exist before the show, or the message would be logged unseen.
    engine::LogCapture log;
    PopupHelper::ShowSpecialOfferPopup(offer, entries, nullptr);
    EXPECT_TRUE(log.Contains("No special-offer layout 9"));
    EXPECT_FALSE(manager->anyPopupActive());
}

TEST_F(SpecialOfferPopupTest, ACapturedLayoutHoldsTheActivePartsInTheViewsOrder) {
    const SpecialOfferPopupData& layout = manager->popupDataSO()->specialOfferPopupData[1];
    // Index 1 is hidden below and indexes 0 and 2 are compared, so three texts are the least this
    // test can work with.
    ASSERT_GE(layout.texts.size(), 3U);
    entries.popupTexts.clear();
    // Numbering one text per layout slot lets a captured text be traced back to the slot it came
    // from.
    for (size_t i = 0; i < layout.texts.size(); ++i)
        entries.popupTexts.push_back(std::make_shared<StringData>("Text " + std::to_string(i)));
    PopupHelper::ShowSpecialOfferPopup(offer, entries, nullptr);
    PopupSpecialOfferController& view = *View();
    view.texts[1]->gameObject().SetActive(false);

    const SpecialOfferPopupData captured = SpecialOfferPopupData::CreateDataFromObject(view);
    ASSERT_EQ(captured.texts.size(), layout.texts.size() - 1) << "the hidden second text is left out";
    // Hiding slot 1 closes the gap: captured text 0 is slot 0, but captured text 1 is slot 2.
    for (const auto& [capturedAt, layoutAt] : {std::pair<size_t, size_t>{0, 0}, {1, 2}}) {
        SCOPED_TRACE(capturedAt);
        const TextData& text = captured.texts[capturedAt];
        const TextData& authored = layout.texts[layoutAt];
        EXPECT_EQ(text.text, "Text " + std::to_string(layoutAt));
        EXPECT_EQ(text.position, authored.position);
        EXPECT_EQ(text.textAnchor, authored.textAnchor);
        EXPECT_EQ(text.aligment, authored.aligment);
        // The capture writes no font size of its own. The label's override carries the size
        // information instead.
        EXPECT_EQ(text.fontSize, 0);
        EXPECT_EQ(text.fontLabelOverride, view.texts[layoutAt]->altFontSizeOverride);
    }
    // Only buttons that were given an action are shown and captured: a layout with three buttons
    // and two actions would yield two.
    ASSERT_EQ(captured.buttons.size(), std::min(layout.buttons.size(), entries.buttonActions.size()));
    for (size_t j = 0; j < captured.buttons.size(); ++j) {
        EXPECT_EQ(captured.buttons[j].buttonPosition, layout.buttons[j].buttonPosition);
        EXPECT_EQ(captured.buttons[j].type, layout.buttons[j].type);
        EXPECT_FALSE(captured.buttons[j].btnAction) << "actions are never captured";
    }
    // Unlike texts, hidden meshes are not dropped: each one is captured with its `enabled` flag,
    // so the counts match.
    ASSERT_EQ(captured.meshes.size(), view.meshes.size());
    // Bounded by both sizes, because the view may hold more meshes than the layout describes.
    for (size_t i = 0; i < layout.meshes.size() && i < captured.meshes.size(); ++i) {
        EXPECT_EQ(captured.meshes[i].enabled, layout.meshes[i].enabled);
        EXPECT_EQ(captured.meshes[i].position, layout.meshes[i].position);
        EXPECT_EQ(captured.meshes[i].scale, layout.meshes[i].scale);
    }
}

TEST_F(SpecialOfferPopupTest, ALabelsOverridesAreCopiedNotShared) {
    PopupHelper::ShowSpecialOfferPopup(offer, entries, nullptr);
    StringIconLabel& label = *View()->texts[0];
    label.altFontSizeOverride = 42;
    label.languageAltFontSizeOvverides.Add("Japanese", 0.8f);
    TextData captured(label);
    // Added after the capture, so a count of 1 below shows that the captured table is separate
    // from the label's.
    label.languageAltFontSizeOvverides.Add("Korean", 0.9f);
    EXPECT_EQ(captured.fontLabelOverride, 42);
    ASSERT_EQ(captured.languageAltFontSizeOverrides.Count(), 1);
    EXPECT_FLOAT_EQ(captured.languageAltFontSizeOverrides["Japanese"], 0.8f);

    // The second form takes the text and placement from another mesh, the overrides from the label.
    engine::TextMesh& other = engine::GameObject::Create("Other").AddComponent<engine::TextMesh>();
    other.text = "Other";
    other.transform().SetLocalPosition({1, 2, 3});
    const TextData fromMesh(other, label);
    EXPECT_EQ(fromMesh.text, "Other");
    EXPECT_EQ(fromMesh.position, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(fromMesh.fontLabelOverride, 42);
}

}  // namespace
}  // namespace uitest
