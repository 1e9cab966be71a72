// The profile panel: the accuracy shown the same on every device, the
// statistics filled when it opens and the play time that ticks only while it
// is open and its label shown.

#include "game/menus/profile_manager.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/economy/playtime_timer.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::GameObject;

// Reads back what a label displays, which is how the panel tests observe ProfileManager. The
// accuracy format is tested on its own as a static function, under a changed process locale. The
// panel tests build a closed panel with four labels, open it to have the statistics written, then
// fire the shared PlaytimeTimer's action by hand and see whether the time label follows.
std::string Shown(const engine::Ref<StringLabel>& label) {
    return label->GetComponent<engine::TextMesh>()->text;
}

TEST(ProfileAccuracy, IsAPercentageWithTwoDecimalsAndAPointOnEveryDevice) {
    struct Case {
        const char* name;
        float fraction;
        const char* text;
    };
    // The fraction is multiplied by 100 and then rounded: 0.12345 gives 12.345 and shows as
    // 12.35%, and two thirds gives 66.666... and shows as 66.67%.
    const Case cases[] = {{"no shots", 0, "0.00%"},
                          {"every shot hit", 1, "100.00%"},
                          {"rounds to two decimals", 0.12345f, "12.35%"},
                          {"small fraction", 0.0004f, "0.04%"},
                          {"two thirds", 2.0f / 3.0f, "66.67%"}};
    // A device culture with a comma separator must not reach the text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // If the system does not have this locale, setlocale changes nothing and the cases run under
    // the current one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileManager::FormatAccuracy(c.fraction), c.text);
    }
    // The locale belongs to the whole process, so it is put back for later tests. The name was
    // copied into a string because a later setlocale call may overwrite the buffer it returned.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

class ProfilePanelTest : public energy_testing::EnergyTest {
protected:
    ProfilePanelTest() {
        // The labels are made with the scene, before the panel first closes.
        profile = &panel.AddComponent<ProfileManager>();
        profile->timeSpentInGame = Label("Time");
        profile->accuracy = Label("Accuracy");
        profile->heartShots = Label("Heart");
        profile->lungShots = Label("Lung");
        // Closed here so that SetActive(true) in the test is a real opening.
        panel.SetActive(false);
    }
    // The label is a child of the panel, so it is hidden along with it, and it carries the
    // TextMesh that Shown reads.
    engine::Ref<StringLabel> Label(const char* name) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&panel.transform());
        object.AddComponent<engine::TextMesh>();
        auto& label = object.AddComponent<StringLabel>();
        label.usesOnlyMainFont = true;
        return engine::Ref<StringLabel>(label);
    }
    // Initialised after the EnergyTest base and before the constructor body, which already adds
    // components to it.
    GameObject& panel = GameObject::Create("ProfilePanel");
    ProfileManager* profile = nullptr;
};

TEST_F(ProfilePanelTest, OpeningFillsTheStatisticsAndThePlayTimeTicksWhileOpen) {
    PrefsContainer& record = PlayerData::prefs();
    // Both counts are equal and set before the opening, so a difference between the two labels can
    // come only from their formatting.
    record.heartShotsCount = 12345;
    record.lungShotsCount = 12345;
    PlaytimeTimer& clock = PlaytimeTimer::Instance();
    panel.SetActive(true);
    EXPECT_EQ(Shown(profile->lungShots), "12345") << "lung shots are plain";
    EXPECT_NE(Shown(profile->heartShots), "12345") << "heart shots are grouped";
    EXPECT_EQ(Shown(profile->accuracy), ProfileManager::FormatAccuracy(PlayerData::accuracy()));

    clock.updatePlayTimeAction.Fire(std::string("01:02:03"));
    EXPECT_EQ(Shown(profile->timeSpentInGame), "01:02:03");

    profile->timeSpentInGame->gameObject().SetActive(false);
    clock.updatePlayTimeAction.Fire(std::string("01:02:04"));
    EXPECT_EQ(Shown(profile->timeSpentInGame), "01:02:03") << "a hidden label is not written";

    // The label is shown again first, so the unchanged text below is due to the closed panel and
    // not to a hidden label.
    profile->timeSpentInGame->gameObject().SetActive(true);
    panel.SetActive(false);
    clock.updatePlayTimeAction.Fire(std::string("01:02:05"));
    EXPECT_EQ(Shown(profile->timeSpentInGame), "01:02:03") << "a closed panel no longer listens";
}

}  // namespace
