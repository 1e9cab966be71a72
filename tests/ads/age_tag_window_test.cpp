// The age window of the first scene as the content pack lays it out: its
// three lists, the pre-selection from the configuration in force, the
// confirm button taking only a date that exists and lies before today, the
// error line for any other choice, and the privacy link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/ads/age_tag_window_layout.h"
#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tester.h"
#include "game/ads/ad_helper.h"
#include "game/ads/age_tag_manager.h"
#include "game/ads/age_tag_window_example.h"
#include "game/data/string_manager.h"
#include "tests/ads/ads_test_support.h"

namespace {

// Keeps the list's order, so a position in the result is the same index that value() and
// ChooseOption use.
std::vector<std::string> OptionTexts(const engine::Dropdown& list) {
    std::vector<std::string> texts;
    for (const engine::OptionData& option : list.options) texts.push_back(option.text);
    return texts;
}

// Today is 15 March 2026 for every test here.
class AgeTagWindowTest : public ::testing::Test {
protected:
    // The content and the strings have to be registered before a window is built from them. The
    // configuration is put in force by hand, so no manager and no download are involved.
    AgeTagWindowTest() {
        ads_testing::ResetAdsStatics();
        content::RegisterContent();
        StringManager::Init();
        AgeTagManager::currentConfig = AgeTagConfig::BuiltInDefault();
        AgeTagManager::isConfigSet = true;
        AgeTagWindowExample::WindowShown.Add(key, [this] { events.emplace_back("shown"); });
        AgeTagWindowExample::WindowClosed.Add(key, [this] { events.emplace_back("closed"); });
    }
    // The content registrations are static and would otherwise leak into the next test.
    ~AgeTagWindowTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        ads_testing::ResetAdsStatics();
    }
    // Builds a window on a new object and shows it. Changes to the configuration have to be made
    // before this call to affect the pre-selection.
    AgeTagWindowExample& Opened() {
        AgeTagWindowExample& window = content::BuildAgeTagWindow(engine::GameObject::Create("MainLoader"));
        window.Show();
        return window;
    }
    // Takes list indices, not calendar values: day and month happen to equal their index, while
    // the year is 2027 minus its index. A failed ASSERT leaves only this helper, and the calling
    // test runs on.
    static void Choose(AgeTagWindowExample& window, int dayIndex, int monthIndex, int yearIndex) {
        ASSERT_TRUE(engine::UiTester::ChooseOption(*window.day, dayIndex));
        ASSERT_TRUE(engine::UiTester::ChooseOption(*window.month, monthIndex));
        ASSERT_TRUE(engine::UiTester::ChooseOption(*window.year, yearIndex));
    }
    // The name is looked up as a child of the window; a missing child gives false, as does a click
    // that is not taken.
    static bool Tap(AgeTagWindowExample& window, const char* button) {
        engine::Transform* found = window.gameObject().transform().Find(button);
        return found != nullptr &&
               engine::UiTester::Click(*found->gameObject().GetComponent<engine::Button>());
    }

    // Declared first, so the fixed date is set before the engine exists and still holds while the
    // engine is torn down.
    ads_testing::FixedToday today;
    engine::Engine engine;
    int key = 0;
    std::vector<std::string> events;
};

TEST_F(AgeTagWindowTest, TheListsHoldABlankEntryThenTheDaysTheMonthsAndHundredFiftyYears) {
    AgeTagWindowExample& window = Opened();
    EXPECT_EQ(events, std::vector<std::string>{"shown"});
    EXPECT_TRUE(window.gameObject().activeSelf());
    const std::vector<std::string> days = OptionTexts(*window.day);
    // One blank entry and 31 days. The blank at index 0 also makes each index equal its day, as it
    // does for the months.
    ASSERT_EQ(days.size(), 32u);
    EXPECT_EQ(days[0], "");
    EXPECT_EQ(days[1], "01");
    EXPECT_EQ(days[9], "09");
    EXPECT_EQ(days[31], "31");
    EXPECT_EQ(OptionTexts(*window.month),
              (std::vector<std::string>{"", "January", "February", "March", "April", "May", "June", "July",
                                        "August", "September", "October", "November", "December"}));
    const std::vector<std::string> years = OptionTexts(*window.year);
    // One blank entry and the years 2026 down to 1876, both ends included: 151 years, with index i
    // holding 2027 - i.
    ASSERT_EQ(years.size(), 152u);
    EXPECT_EQ(years[0], "");
    EXPECT_EQ(years[1], "2026");
    EXPECT_EQ(years[151], "1876");
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(window.url.rfind("https://", 0), 0u) << "the privacy page is a setting of the layout";
}

TEST_F(AgeTagWindowTest, ThePreSelectionFollowsTheConfigurationInForce) {
    struct Case {
        const char* name;
        bool autoComplete;
        const char* date;
        int day, month, year;  // list indices
        const char* caption;   // of the year list
    };
    // 1900 sits at 2027 - 1900 = 127. 1800 would need index 227, so the year stops at the last
    // entry, 151, while day and month are kept. A date that cannot be read or does not exist
    // blanks all three lists instead of being partly applied or moved to a nearby day.
    const Case cases[] = {
        {"the built-in default opens blank", false, "01.01.1900", 0, 0, 0, ""},
        {"a downloaded pre-selection", true, "01.01.1900", 1, 1, 127, "1900"},
        {"a date the lists end before", true, "05.06.1800", 5, 6, 151, "1876"},
        {"a date that does not read", true, "1900-01-01", 0, 0, 0, ""},
        {"a day the month lacks", true, "31.04.2000", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Opened(), because the window picks the pre-selection up while opening.
        AgeTagManager::currentConfig.AutoComplete = c.autoComplete;
        AgeTagManager::currentConfig.DefaultDate = c.date;
        AgeTagWindowExample& window = Opened();
        EXPECT_EQ(window.day->value(), c.day);
        EXPECT_EQ(window.month->value(), c.month);
        EXPECT_EQ(window.year->value(), c.year);
        // The caption is what the player sees and is held apart from the index, so both are
        // checked.
        EXPECT_EQ(window.year->captionText->text, c.caption);
        // Removes the window at once, so the next row does not run beside an old one.
        engine::DestroyImmediate(window.gameObject());
    }
}

TEST_F(AgeTagWindowTest, OnlyADateBeforeTodayIsStoredAndClosesTheWindow) {
    struct Case {
        const char* name;
        int day, month, year;  // list indices; year 1 is 2026
        int age;               // -1: "Wrong date!"
    };
    // Year index 27 is 2000, so the first row is 31 April 2000. A birthday of 15 March 2000 makes
    // the player 26 on this very day. Yesterday gives age 0, which is a valid age and must be
    // accepted, while today itself is refused. Index 3 is the leap year 2024, where 29 February
    // exists; that player is 2.
    const Case cases[] = {
        {"31 April", 31, 4, 27, -1},       {"a blank day", 0, 4, 27, -1},
        {"a blank month", 3, 0, 27, -1},   {"a blank year", 3, 4, 0, -1},
        {"today", 15, 3, 1, -1},           {"tomorrow", 16, 3, 1, -1},
        {"yesterday", 14, 3, 1, 0},        {"a birthday today", 15, 3, 27, 26},
        {"29 February 2024", 29, 2, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An age accepted in one row would still be stored in the next and hide that a wrong date
        // stores nothing.
        engine::Prefs::DeleteAll();
        events.clear();
        AgeTagWindowExample& window = Opened();
        Choose(window, c.day, c.month, c.year);
        // The button can be tapped for a wrong date too; the refusal happens after the tap, not by
        // disabling it.
        ASSERT_TRUE(Tap(window, "Confirm"));
        EXPECT_EQ(AgeTagManager::GetAge(), c.age);
        const bool accepted = c.age != -1;
        EXPECT_EQ(window.gameObject().activeSelf(), !accepted);
        const std::vector<std::string> raised =
            accepted ? std::vector<std::string>{"shown", "closed"} : std::vector<std::string>{"shown"};
        EXPECT_EQ(events, raised);
        // The error line and the prompt take each other's place: exactly one of them is visible
        // after a tap.
        EXPECT_EQ(window.errorText->activeSelf(), !accepted);
        EXPECT_EQ(window.firstText->activeSelf(), accepted);
        EXPECT_EQ(window.error->text, accepted ? "" : "Wrong date!");
        EXPECT_EQ(engine::Prefs::HasKey("adContentFiltering"), accepted) << "nothing stored for a wrong date";
        engine::DestroyImmediate(window.gameObject());
    }
}

TEST_F(AgeTagWindowTest, APlayerMayChooseAgainAfterAWrongDate) {
    AgeTagWindowExample& window = Opened();
    // With AutoComplete off in the built-in default the lists open blank, so this confirms without
    // a choice.
    ASSERT_TRUE(Tap(window, "Confirm"));
    EXPECT_EQ(window.error->text, "Wrong date!") << "the blank entries are no date";
    // Index 11 is 2016, so the date is 1 January 2016 and the age on 15 March 2026 is 10.
    Choose(window, 1, 1, 11);
    ASSERT_TRUE(Tap(window, "Confirm"));
    EXPECT_EQ(AgeTagManager::GetAge(), 10);
    EXPECT_EQ(AdHelper::AdContentFilteringVal(), AdHelper::AdContentFiltering::G) << "rating E";
    // The refused first tap left no event, and the window closed once, without being shown a
    // second time.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "closed"}));
}

// The window's fixed texts show the player's language and follow a change of it.
TEST_F(AgeTagWindowTest, TheWindowsTextsFollowThePlayersLanguage) {
    AgeTagWindowExample& window = Opened();
    struct Case {
        const char* path;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {"FirstText", "Please enter your date of birth", "Bitte gib dein Geburtsdatum ein"},
        {"Confirm/Label", "Confirm", "Bestätigen"},
        {"PrivacyLink/Label", "Privacy policy", "Datenschutzerklärung"},
    };
    // Looks the label up anew on each call, and answers "(missing)" for a path that is gone, so a
    // changed layout shows as a readable mismatch and not as a crash.
    auto text = [&](const Case& c) {
        engine::Transform* found = window.transform().Find(c.path);
        return found ? found->gameObject().GetComponent<engine::Text>()->text : std::string("(missing)");
    };
    for (const Case& c : cases) EXPECT_EQ(text(c), c.english) << c.path;
    // The window stays open and is not shown again, so its labels must react to the switch by
    // themselves.
    StringManager::SwitchTo("de");
    for (const Case& c : cases) EXPECT_EQ(text(c), c.german) << c.path;
}

TEST_F(AgeTagWindowTest, ThePrivacyLinkOpensThePage) {
    AgeTagWindowExample& window = Opened();
    ASSERT_TRUE(Tap(window, "PrivacyLink"));
    // Compares the whole list: one tap opens one page, the address set on the window.
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{window.url});
    // Reading the policy does not count as answering; the player still has to give a date.
    EXPECT_TRUE(window.gameObject().activeSelf());
}

}  // namespace
