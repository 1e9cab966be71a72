/*
 * Checks a Dropdown from two sides: calls that change its options and value, and touches or tester
 * calls that open the list and choose an entry. The fixture builds one drop-down with a caption
 * text and records the values passed to onValueChanged, so a case can compare value, shown caption
 * and raised events separately. Tap spends one frame on the press and one on the release, and the
 * tap positions follow from the drop-down's rectangle and its 30-pixel entries.
 */
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tester.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::Dropdown;
using engine::GameObject;
using engine::InputInjector;
using engine::Vector2;

class DropdownTest : public ::testing::Test {
public:  // the cases act on the fixture through lambdas
    DropdownTest() {
        GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        // The image gives touches something to hit; the caption is a separate text on a child
        // object.
        dropdown.gameObject().AddComponent<engine::Image>();
        dropdown.captionText = &MakeElement(dropdown.gameObject(), "Label", 0, 0, 120, 30)
                                    .gameObject()
                                    .AddComponent<engine::Text>();
        dropdown.onValueChanged.AddListener([this](int value) { events.push_back(value); });
    }

    void Tap(Vector2 at) {
        InputInjector::TouchDown(0, at);
        engine.RunFrame();
        InputInjector::TouchUp(0, at);
        engine.RunFrame();
    }
    // Reads the text on display rather than the chosen option, so a caption that was not refreshed
    // shows up as a difference.
    [[nodiscard]] std::string Caption() const { return dropdown.captionText->text; }

    ScreenSize screen;
    engine::Engine engine;
    GameObject& canvas = MakeCanvas();
    // Screen rectangle (100, 400) to (220, 430); open, entry i lies 30 × (i + 1) below.
    Dropdown& dropdown = MakeElement(canvas, "Day", 100, 400, 120, 30).gameObject().AddComponent<Dropdown>();
    std::vector<int> events;
};

TEST_F(DropdownTest, ValueChangesRefreshTheCaptionAndRaiseOnlyOnChange) {
    struct Case {
        const char* name;
        std::function<void(Dropdown&)> act;
        int value;
        std::string caption;
        std::vector<int> events;
    };
    // The rows form a chain: each acts on the options and value left by the one before, so their
    // order matters. "The same value again", for instance, needs the 2 set just above it. With
    // three options, SetValue(7) lands on index 2 and raises 2 even though the value already was
    // 2, unlike a repeated SetValue(2).
    const Case cases[] = {
        {"adding options shows entry 0",
         [](Dropdown& d) {
             d.AddOptions(std::vector<std::string>{"", "01", "02"});
         },
         0,
         "",
         {}},
        {"a new value", [](Dropdown& d) { d.SetValue(2); }, 2, "02", {2}},
        {"the same value again", [](Dropdown& d) { d.SetValue(2); }, 2, "02", {}},
        {"past the end: the last entry, raised as a change",
         [](Dropdown& d) { d.SetValue(7); },
         2,
         "02",
         {2}},
        {"below 0: entry 0", [](Dropdown& d) { d.SetValue(-4); }, 0, "", {0}},
        {"more options keep the value",
         [](Dropdown& d) { d.AddOptions(std::vector<std::string>{"03"}); },
         0,
         "",
         {}},
        {"an option renamed shows after a refresh",
         [](Dropdown& d) {
             // This call raises the 1 expected below. Renaming the option then touches just its
             // data, and the refresh copies the new text to the caption.
             d.SetValue(1);
             d.options[1].text = "1st";
             d.RefreshShownValue();
         },
         1,
         "1st",
         {1}},
        {"clearing goes back to 0 silently", [](Dropdown& d) { d.ClearOptions(); }, 0, "", {}},
        {"no options: nothing changes", [](Dropdown& d) { d.SetValue(3); }, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.act(dropdown);
        EXPECT_EQ(dropdown.value(), c.value);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(DropdownTest, TouchesOpenTheListAndChooseAnEntry) {
    dropdown.AddOptions(std::vector<std::string>{"", "01", "02", "03"});
    struct Case {
        const char* name;
        Vector2 secondTap;
        int value;
        std::vector<int> events;
    };
    // The list hangs from y = 400, so entry 2 spans 310 to 340 and entry 0 spans 370 to 400; the
    // taps hit their middles. Choosing entry 0 raises nothing because the value is 0 already.
    const Case cases[] = {
        {"entry 2, 90 pixels below", {150, 325}, 2, {2}},
        {"entry 0, just below", {150, 385}, 0, {}},
        {"outside the list closes it", {600, 100}, 0, {}},
        {"on the drop-down itself closes it", {150, 415}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing puts the value back to 0 without an event, which undoes the choice made by the
        // previous row.
        dropdown.ClearOptions();
        dropdown.AddOptions(std::vector<std::string>{"", "01", "02", "03"});
        events.clear();
        Tap({150, 415});
        EXPECT_TRUE(dropdown.IsExpanded());
        Tap(c.secondTap);
        EXPECT_FALSE(dropdown.IsExpanded());
        EXPECT_EQ(dropdown.value(), c.value);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(DropdownTest, APressOnOneEntryReleasedOnAnotherChoosesNothing) {
    dropdown.AddOptions(std::vector<std::string>{"", "01", "02"});
    Tap({150, 415});
    // The press is on entry 1 (340 to 370) and the release on entry 2 (310 to 340). The value
    // stays, yet the list closes.
    InputInjector::TouchDown(0, {150, 355});
    engine.RunFrame();
    InputInjector::TouchUp(0, {150, 325});
    engine.RunFrame();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(DropdownTest, TesterChoosesEntriesEvenOffTheScreen) {
    std::vector<std::string> years{""};
    // Entry 0 is blank and entry i holds the year 2025 - i, so entry 125 is 1900. The 151 years
    // and the blank make 152 entries, with 151 as the last valid index. Entry 125 would lie 30 ×
    // 126 = 3780 pixels below the drop-down, out of reach of a real touch.
    for (int year = 2024; year >= 1874; --year) years.push_back(std::to_string(year));
    dropdown.AddOptions(years);
    EXPECT_TRUE(engine::UiTester::ChooseOption(dropdown, 125));
    EXPECT_EQ(Caption(), "1900");
    EXPECT_EQ(events, std::vector<int>{125});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_THROW((void)engine::UiTester::ChooseOption(dropdown, 152), std::out_of_range);

    // A refusal is reported by the return value, whereas an index out of range throws.
    dropdown.interactable = false;
    EXPECT_FALSE(engine::UiTester::ChooseOption(dropdown, 3));
    EXPECT_EQ(dropdown.value(), 125);
}

TEST_F(DropdownTest, OneListOpensAtATimeAndAHiddenDropDownCloses) {
    dropdown.AddOptions(std::vector<std::string>{"a", "b"});
    Dropdown& month = MakeElement(canvas, "Month", 300, 400, 120, 30).gameObject().AddComponent<Dropdown>();
    month.AddOptions(std::vector<std::string>{"x"});
    dropdown.Show();
    // Opening the second list closes the first, as a single drop-down at most is the expanded one.
    // Hiding its object then leaves none.
    month.Show();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(Dropdown::Expanded(), &month);
    month.gameObject().SetActive(false);
    EXPECT_EQ(Dropdown::Expanded(), nullptr);
}

}  // namespace
}  // namespace enginetest
