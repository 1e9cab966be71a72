// Generic popups filled from the shipped layouts: every layout id the game
// requests, the label and icon pools that grow by cloning (each clone showing
// its own text), the two alternating views, the creation callback, button
// labels, activity and actions, and malformed requests that change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "tests/ui/popups/popup_test_support.h"

namespace uitest {
namespace {

// Builds request tables, passes them to PopupHelper::CreatePopup and reads the outcome from the
// view that ActiveView returns: shown counts, texts, enabled flags and the actions run through
// DoAction1 to DoAction3. Two views take turns, so a test that wants an earlier view back puts
// another request in between. A test that opens several popups settles and closes one before the
// next, because an open popup would be replaced instead. Log lines are read through a LogCapture
// that is opened before the request.
class GenericPopupTest : public PopupTest {
protected:
    static std::string TextOf(const engine::Component* label) {
        const auto* mesh = label != nullptr ? label->GetComponent<engine::TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text : "<none>";
    }
    // The first Settle lets the slide-in end, because a close asked for while popups slide can be
    // put off. The second lets the slide-out end, so the next request finds no popup to replace.
    void CloseAndSettle() {
        Settle();
        PopupHelper::ClosePopup(true, "", true);
        Settle();
    }
};

TEST_F(GenericPopupTest, EveryRequestedLayoutFillsAView) {
    // The numbers count what is shown, not the size of the pools: a view keeps labels it has grown
    // and hides those the layout does not use.
    struct Case {
        int id;
        int labels, icons, buttons, badges;
        bool sideWindow;
    };
    const Case cases[] = {
        {0, 2, 1, 2, 1, false},  {1, 3, 1, 2, 1, false}, {2, 3, 1, 2, 1, true},  {3, 2, 1, 2, 1, false},
        {4, 2, 1, 2, 1, true},   {5, 2, 1, 2, 1, true},  {6, 2, 2, 2, 1, true},  {7, 3, 1, 2, 1, false},
        {8, 3, 2, 2, 1, false},  {9, 3, 1, 2, 1, true},  {10, 3, 1, 2, 1, true}, {11, 2, 1, 2, 1, false},
        {14, 2, 0, 2, 0, false}, {15, 2, 1, 1, 0, true}, {17, 3, 1, 2, 1, true}, {18, 2, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.id));
        // Three texts, two icons and two sign texts are as many as the largest row shows, so a
        // lower count comes from the layout and not from a short request. Layout 0 gets three
        // texts and still shows two labels.
        Hashtable request = Request(2, {"Title", "Body", "Timer"});
        // The two sprites are null, yet the icon counts hold: showing an icon depends on the
        // layout, not on having a picture.
        request["PopupIcon"] = std::vector<SpritePointer>(2);
        request["SignText"] = std::vector<StringPointer>(2, std::make_shared<StringData>("-50%"));
        request["IapActive"] = true;
        request["IapPriceText"] = std::make_shared<StringData>("0.99");
        PopupHelper::CreatePopup(c.id, request, false);
        PopupGenericController* view = ActiveView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Shown(view->labels), c.labels);
        EXPECT_EQ(Shown(view->icons), c.icons);
        EXPECT_EQ(ShownButtons(*view), c.buttons);
        int badges = 0;
        // activeSelf tells only an object's own flag, so a sign left on under a hidden button
        // would count as a badge unless the button is checked as well.
        for (const auto& slot : view->buttons) {
            if (slot->button->gameObject().activeSelf() && slot->sign->gameObject().activeSelf()) ++badges;
        }
        EXPECT_EQ(badges, c.badges);
        AdditionalWindowDataController& side = *view->additionalWindowsController;
        EXPECT_EQ(side.gameObject().activeSelf(), c.sideWindow);
        // The main window moves left to make room for the side window, and has to be back at 0
        // when the view is next filled without one.
        EXPECT_FLOAT_EQ(view->mainWindow->transform().localPosition().x, c.sideWindow ? -0.33f : 0.0f);
        if (c.sideWindow) {
            EXPECT_EQ(TextOf(side.priceTextMesh.Get()), "0.99");
        }
        // Rows take the two views in turn, so layout 2 fills the view that layout 0 filled.
        // Anything left over from the earlier row would show up in the later row's counts.
        CloseAndSettle();
    }
}

TEST_F(GenericPopupTest, PoolsGrowByClonesThatShowTheirOwnTexts) {
    PopupHelper::CreatePopup(1, Request(1, {"Title", "Body"}), false);
    PopupGenericController& view = *ActiveView();
    // Layout 1 has three labels and the request brings two texts, so the pool grows to three while
    // the last label has nothing to show.
    ASSERT_EQ(view.labels.size(), 3U);
    EXPECT_EQ(TextOf(view.labels[0].Get()), "Title");
    EXPECT_EQ(TextOf(view.labels[1].Get()), "Body") << "a clone drives its own text, not the first label's";
    EXPECT_FALSE(view.labels[2]->gameObject().activeSelf())
        << "a layout text without a request text is hidden";
    EXPECT_EQ(view.labels[1]->transform().parent(), view.labels[0]->transform().parent());
    CloseAndSettle();

    // The next popup on the other view, then this one again with fewer texts.
    PopupHelper::CreatePopup(6, Request(1), false);
    CloseAndSettle();
    PopupHelper::CreatePopup(18, Request(1), false);
    // Layout 6 went to the other view, so layout 18 lands on the one whose pool grew. It uses two
    // labels, and the third stays in the pool, hidden.
    EXPECT_EQ(ActiveView(), &view);
    EXPECT_EQ(view.labels.size(), 3U) << "grown pools are kept";
    EXPECT_EQ(Shown(view.labels), 2);
}

TEST_F(GenericPopupTest, RequestsAlternateBetweenTheTwoViews) {
    std::vector<std::string> created;
    Hashtable request = Request(1);
    request["CreatedAction"] = std::function<void(engine::GameObject&)>([&](engine::GameObject& object) {
        created.push_back(object.GetComponent<PopupGenericController>()->popupID);
    });
    // Three requests are the fewest that show the turn coming round: the third reuses the view
    // made for the first.
    for (int i = 0; i < 3; ++i) {
        PopupHelper::CreatePopup(18, request, false);
        CloseAndSettle();
    }
    EXPECT_EQ(created, (std::vector<std::string>{"GenericPopup1", "GenericPopup2", "GenericPopup1"}))
        << "the creation callback runs for a cached view too";
    EXPECT_NE(View("GenericPopup1"), View("GenericPopup2"));
}

// The log tells a popup by what the player reads on it: the first text that
// shows anything, without its rich-text tags.
TEST_F(GenericPopupTest, ThePopupsLineTellsTheTextThePlayerReads) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        const char* line;
    };
    // The '<' row guards against cutting everything between '<' and '>', which would leave "1  0"
    // of "1 < 2 > 0". The row with the empty title shows that the search goes on to the next text,
    // and the last row that a line is written even when there is none.
    const Case cases[] = {
        {"a title", {"Title", "Body"}, "[PopupHelper] popup layout 18: \"Title\""},
        {"an empty title", {"", "Quit the game?"}, "[PopupHelper] popup layout 18: \"Quit the game?\""},
        {"coloured words",
         {"Buy <color=#FFDC18FF>Ranger</color> for <b>5</b>?"},
         "[PopupHelper] popup layout 18: \"Buy Ranger for 5?\""},
        {"a '<' that opens no tag", {"1 < 2 > 0"}, "[PopupHelper] popup layout 18: \"1 < 2 > 0\""},
        {"nothing to read", {"", ""}, "[PopupHelper] popup layout 18: \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so that a line logged for an earlier popup cannot satisfy
        // this one.
        engine::LogCapture log;
        PopupHelper::CreatePopup(18, Request(1, c.texts), false);
        EXPECT_TRUE(log.Contains(c.line)) << (log.Entries().empty() ? "" : log.Entries().front().text);
        CloseAndSettle();
    }
}

TEST_F(GenericPopupTest, ButtonsTakeTheirLabelsActivityAndActions) {
    int first = 0;
    int second = 0;
    Hashtable request = Request(2);
    request["BtnAction"] = std::vector<PopupButtonAction>{[&] { ++first; }, [&] { ++second; }};
    // One text for two buttons: the second button has no entry and falls back to the label of the
    // layout.
    request["ButtonText"] = std::vector<StringPointer>{std::make_shared<StringData>("Take")};
    request["ButtonActive"] = std::vector<bool>{false, true};
    PopupHelper::CreatePopup(0, request, false);
    PopupGenericController& view = *ActiveView();
    Button& take = *view.buttons[0]->button;
    Button& other = *view.buttons[1]->button;
    EXPECT_EQ(TextOf(take.btnText.Get()), "Take");
    EXPECT_EQ(TextOf(other.btnText.Get()), "Watch") << "the layout's own label";
    EXPECT_FALSE(take.script->btnEnabled);
    EXPECT_TRUE(other.script->btnEnabled);
    // The actions are called on the view directly, not by a press, so the first one runs although
    // its button is disabled.
    view.DoAction1();
    view.DoAction2();
    view.DoAction3();  // no third slot action: nothing
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    CloseAndSettle();

    // Absent actions keep the slot's earlier one; a missing activity is true.
    PopupHelper::CreatePopup(6, Request(1), false);
    CloseAndSettle();
    Hashtable next;
    // The null entry leaves the first slot with the action of the earlier request, so DoAction1
    // below takes first from 1 to 2. The second slot gets an empty action.
    next["BtnAction"] = std::vector<PopupButtonAction>{nullptr, [] {}};
    engine::LogCapture log;
    PopupHelper::CreatePopup(0, next, false);
    ASSERT_EQ(ActiveView(), &view);
    view.DoAction1();
    EXPECT_EQ(first, 2);
    // Activity is not kept the way actions are: this button was disabled by the earlier request,
    // and a request without "ButtonActive" enables it again and logs the gap.
    EXPECT_TRUE(take.script->btnEnabled);
    EXPECT_TRUE(log.Contains("No activity for popup button 0"));
}

TEST_F(GenericPopupTest, MalformedRequestsAreCheckedBeforeAnythingChanges) {
    struct Case {
        const char* name;
        int id;
        Hashtable overrides;
        Hashtable extra;
        bool shows;
        const char* logged;
    };
    // Only a bad layout id refuses the popup. A bad override or a request entry of the wrong type
    // is logged, and the popup opens without it.
    const std::vector<Case> cases = {
        {"layout id beyond the layouts", 19, {}, {}, false, "No popup layout 19"},
        {"negative layout id", -1, {}, {}, false, "No popup layout -1"},
        {"override naming nothing", 0, {{"ButtonPos.7.Set", engine::Vector3{}}}, {}, true, "ButtonPos.7.Set"},
        {"entry of the wrong type",
         0,
         {},
         {{"PopupText", std::string("Title")}},
         true,
         "\"PopupText\" has the wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool created = false;
        Hashtable request = Request(1);
        // Extra entries are written over the standard request, so "PopupText" here replaces a
        // well-typed value with a plain string.
        for (const auto& [key, value] : c.extra) request[key] = value;
        request["CreatedAction"] =
            std::function<void(engine::GameObject&)>([&](engine::GameObject&) { created = true; });
        // The choice of view moves on with each popup shown, so an unchanged value means the
        // request was refused before a view was picked.
        const int before = PopupHelper::currentActivePopup;
        engine::LogCapture log;
        PopupHelper::CreatePopup(c.id, request, false, &c.overrides);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(created, c.shows);
        EXPECT_EQ(manager->anyPopupActive(), c.shows);
        EXPECT_EQ(PopupHelper::currentActivePopup != before, c.shows)
            << "no view chosen for a failed request";
        if (c.shows) CloseAndSettle();
    }
}

TEST_F(GenericPopupTest, InformationPopupsShowTheirTexts) {
    PopupHelper::ShowErrorPopup("popup_check_network");
    PopupGenericController& view = *ActiveView();
    EXPECT_FALSE(view.labels[0]->gameObject().activeSelf()) << "no title";
    EXPECT_TRUE(view.labels[1]->gameObject().activeSelf());
    EXPECT_EQ(ShownButtons(view), 1);
    Settle();
    int ok = 0;
    CloseAndSettle();
    PopupHelper::CreateInfoPopup("", "popup_connection_error", "button_ok", nullptr, [&] { ++ok; });
    Settle();
    // The single button runs the callback and closes the popup as well. There is no Settle before
    // the checks, so the manager must report no active popup as soon as the action returns.
    ActiveView()->DoAction1();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(manager->anyPopupActive());
}

}  // namespace
}  // namespace uitest
