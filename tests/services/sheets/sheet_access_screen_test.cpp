// The sheet-access debug screen: the auth panel's button and status as the
// token's state changes, and the sheet list's entries, dates and status
// lights, with Populate replacing what it made before.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_injector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "game/services/sheets/auth_manager.h"
#include "game/services/sheets/ui/control.h"
#include "game/services/sheets/ui/tsv_file_item.h"
#include "game/services/sheets/ui/tsv_file_item_list.h"
#include "tests/services/sheets/sheets_test_support.h"

namespace sheet_access_screen_test_cases {

using Vexmo::GoogleDriveAccess::AuthManager;
using Vexmo::GoogleDriveAccess::TSVFile;
using Vexmo::GoogleDriveAccess::TSVFileList;
using Vexmo::GoogleDriveAccess::UI::Control;
using Vexmo::GoogleDriveAccess::UI::TSVFileItem;
using Vexmo::GoogleDriveAccess::UI::TSVFileItemList;

// Builds the debug screen's objects in code, drives them with frames and direct calls, and
// compares label texts and light colours with what the screen should show. For the panel, the
// token goes from the stored settings through AuthManager to two labels, which are read after a
// frame has run. For the list, a TSVFileList goes through Populate, which makes entries from a
// template under an anchor; the list then reaches an entry by the sheet's internal name. Clock,
// settings and network state come from the base fixture, so stored values must be written before
// the panel is made. Colours are compared channel by channel, with no tolerance.
[[nodiscard]] bool SameColour(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SheetAccessScreenTest : public sheets_testing::SheetsTest {
protected:
    [[nodiscard]] static engine::Text& Label(const char* name, engine::Transform* parent) {
        engine::GameObject& object = engine::GameObject::Create(name);
        if (parent != nullptr) object.transform().SetParent(parent, false);
        return object.AddComponent<engine::Text>();
    }
    // The panel as a scene would place it: a button label and a status label.
    [[nodiscard]] Control& Panel() {
        engine::GameObject& object = engine::GameObject::Create("Control");
        Control& control = object.AddComponent<Control>();
        control.authButtonLabel = Label("ButtonLabel", &object.transform());
        control.authStatusLabel = Label("StatusLabel", &object.transform());
        return control;
    }
    // The list with an inactive entry template of three labels and a light.
    [[nodiscard]] static TSVFileItemList& SheetList() {
        engine::GameObject& entry = engine::GameObject::Create("Entry");
        engine::LayoutElement& layout = entry.AddComponent<engine::LayoutElement>();
        TSVFileItem& item = entry.AddComponent<TSVFileItem>();
        item.nameDisplay = Label("Name", &entry.transform());
        item.internalNameDisplay = Label("InternalName", &entry.transform());
        item.lastModifiedDateDisplay = Label("Date", &entry.transform());
        engine::GameObject& light = engine::GameObject::Create("Light");
        light.transform().SetParent(&entry.transform(), false);
        item.statusIndicator = light.AddComponent<engine::Image>();
        // The template is switched off once it is complete, so it is not an entry on show itself.
        // Entries made from it have to be switched on by the list, which the activeInHierarchy
        // check further down relies on.
        entry.SetActive(false);

        engine::GameObject& object = engine::GameObject::Create("List");
        TSVFileItemList& list = object.AddComponent<TSVFileItemList>();
        list.listTemplate = layout;
        // Populate puts its entries under this separate object, so its child count is the number
        // of entries, with neither the template nor the list object included.
        list.anchor = engine::GameObject::Create("Anchor").AddComponent<engine::LayoutElement>();
        return list;
    }
};

// The panel's text field, as the scene places it, takes what is typed into it
// while the panel goes on showing the token's state.
TEST_F(SheetAccessScreenTest, ThePanelsTextFieldTakesTypedText) {
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    Control& panel = Panel();
    engine::GameObject& object = engine::GameObject::Create("InputField");
    object.transform().SetParent(&panel.transform(), false);
    panel.inputField = object.AddComponent<engine::InputField>();
    panel.inputField->textComponent = Label("InputText", &object.transform());
    panel.inputField->ActivateInputField();
    // The field is activated before the text is typed, and the frame that follows delivers it. The
    // line break is not kept: "sheet_1\n" leaves "sheet_1" in both the field and its label.
    engine::InputInjector::TypeText("sheet_1\n");
    engine.RunFrame(0.001f);
    EXPECT_EQ(panel.inputField->text(), "sheet_1");
    EXPECT_EQ(panel.inputField->textComponent->text, "sheet_1");
    // No token was stored in this test, so the status stays at its signed-out text whatever is
    // typed.
    EXPECT_EQ(panel.authStatusLabel->text, "NotAuthd");
}

TEST_F(SheetAccessScreenTest, TheAuthPanelFollowsTheTokensState) {
    engine::Prefs::SetString("AccessToken", "t");
    // The expiry is stored as decimal ticks, counted from the virtual clock. The odd half second
    // keeps the countdown away from a whole-second edge: after the first frame 125.499 s are left,
    // shown as 125, and after 25 s more 100.499 s, shown as 100.
    engine::Prefs::SetString("AccessTokenExp",
                             std::to_string(engine::DateTime::UtcNow().AddSeconds(125.5).Ticks()));
    Control& panel = Panel();
    ASSERT_TRUE(AuthManager::HasInstance()) << "made when the panel is";
    engine.RunFrame(0.001f);
    EXPECT_EQ(panel.authButtonLabel->text, "Force reauth");
    EXPECT_EQ(panel.authStatusLabel->text, "Authd\nExpiring in: 125");
    RunSeconds(25);
    EXPECT_EQ(panel.authStatusLabel->text, "Authd\nExpiring in: 100") << "counts down every frame";

    // With the device offline the attempt fails without a web answer being set up. The button must
    // offer "Auth" again, and the reason follows the status on lines of its own.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    panel.AuthAction();
    engine.RunFrame();
    EXPECT_EQ(panel.authButtonLabel->text, "Auth");
    EXPECT_EQ(panel.authStatusLabel->text, "AuthFailed\nReason:\nNo net");

    // The status is forced back to Authd and the token is then removed, both before the next
    // frame. The panel therefore meets a signed-in status with no token, and must leave out the
    // expiry line.
    AuthManager::Instance()->SetStatus(AuthManager::AuthStatus::Authd);
    AuthManager::Instance()->ClearToken();
    engine.RunFrame();
    EXPECT_EQ(panel.authButtonLabel->text, "Auth");
    EXPECT_EQ(panel.authStatusLabel->text, "Authd") << "the status alone while the token is missing";
}

TEST_F(SheetAccessScreenTest, TheListShowsOneEntryPerSheetWithItsDateAndLight) {
    TSVFileItemList& list = SheetList();
    TSVFileList sheets;
    TSVFile guns("guns", "doc", "7");
    // The display name differs from the internal name "guns", so a swap of the two labels would
    // show. The new list already holds "testfile", which makes two sheets with this one.
    guns.displayName = "Guns table";
    guns.modifiedDate = engine::DateTime(2024, 3, 1, 9, 5, 30);
    sheets.Add(guns);
    list.Populate(sheets);
    // The second call must replace the first one's entries: two sheets shown twice give 2
    // children, not 4. The children are counted after a frame has run.
    list.Populate(sheets);
    engine.RunFrame();
    EXPECT_EQ(list.anchor->transform().childCount(), 2) << "Populate twice leaves one entry per sheet";
    ASSERT_EQ(list.items.size(), 2U);

    // Both entries are looked up after the last Populate, since that call replaces the entries of
    // the one before. The test sheet was given no modified date and so reads "Never".
    TSVFileItem& test = *list.items.at("testfile");
    TSVFileItem& gunsItem = *list.items.at("guns");
    EXPECT_EQ(test.lastModifiedDateDisplay->text, "Never");
    EXPECT_EQ(test.nameDisplay->text, "testfile");
    EXPECT_EQ(gunsItem.nameDisplay->text, "Guns table");
    EXPECT_EQ(gunsItem.internalNameDisplay->text, "guns");
    EXPECT_EQ(gunsItem.lastModifiedDateDisplay->text, "2024/03/01\n09:05:30");
    EXPECT_EQ(gunsItem.parent.Get(), &list);
    EXPECT_TRUE(gunsItem.gameObject().activeInHierarchy());

    // From here on no frame runs between a call and its check, so each call must set the light's
    // colour before it returns.
    gunsItem.RefreshAction();
    EXPECT_TRUE(SameColour(gunsItem.statusIndicator->color, TSVFileItem::kWorkingColor));
    list.OnFailure("guns");
    EXPECT_TRUE(SameColour(gunsItem.statusIndicator->color, TSVFileItem::kErrorColor));
    // The name is changed in the list's own fileList, and the entry must pick it up from there
    // when success is reported.
    list.fileList["guns"]->displayName = "Renamed";
    list.OnSuccess("guns");
    EXPECT_TRUE(SameColour(gunsItem.statusIndicator->color, TSVFileItem::kReadyColor));
    EXPECT_EQ(gunsItem.nameDisplay->text, "Renamed") << "a success shows the sheet again";
    list.OnFailure("unknown");  // no entry: nothing to colour
}

}  // namespace sheet_access_screen_test_cases
