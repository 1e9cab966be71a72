// The map page's mode area in the shipped menu scene: each mode button
// showing its handler's look, the tap that selects and the glow that
// follows, the tutorial's name and step on activation, gamepad focus, the
// selection ring, the mission panel's colour tween and the tier's downloads.

#include "game/menus/mission_mode_button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/loading/bundles/download_assistant_tier.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/mission_selection_page.h"
#include "game/menus/mission_stats_helper.h"
#include "game/menus/mode_selection_emiter.h"
#include "game/menus/tier_bundles.h"
#include "game/player/hud/gui_element_menu_btn.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "game/ui/widgets/circle.h"
#include "tests/menus/menu_scene_support.h"

namespace menutest {
namespace {

using Page = Global::MenuPages;
using Status = MissionModeStatus;
using Icon = MissionModeHandler::Icon;

// Each test starts on the open map page of a running menu scene, with one frame already run, so
// buttons and page widgets can be looked up at once. The tests then act through the handlers or
// through static state such as Global::activePage and TutorialManager::step, and run frames to let
// the scene show the change.
class MapModeButtonsTest : public MenuScene {
protected:
    MapModeButtonsTest() {
        StartedUp();
        Enter(Page::Map);
        MissionSelectionController::Init();
        // This follows Init because Init builds the page's buttons anew. The frame after both
        // calls lets the scene take up the result before a test reads it.
        MissionSelectionController::OnPageActivated();
        engine.RunFrame();
    }

    // Searches the scene's live buttons and returns the first whose mode matches. The reference
    // owns nothing, since the scene keeps the button.
    static MissionModeButton& ButtonOf(MissionModes mode) {
        for (MissionModeButton* button : engine::FindObjectsOfType<MissionModeButton>()) {
            if (button->mode == mode) return *button;
        }
        // Throwing lets callers use the result unchecked. A gtest ASSERT would not compile here,
        // because those macros return void and this function returns a reference; gtest reports
        // the exception as a failed test.
        throw std::runtime_error("no button for the mode");
    }
    // Compares all four channels with a tolerance, because a tween's arithmetic may land beside
    // its target and not exactly on it. The margin of 0.0001 is far below one step of an 8-bit
    // channel, about 0.0039, so colours that look different still compare as different.
    static bool Same(engine::Color a, engine::Color b) {
        constexpr float kNear = 1e-4f;
        return std::abs(a.r - b.r) < kNear && std::abs(a.g - b.g) < kNear && std::abs(a.b - b.b) < kNear &&
               std::abs(a.a - b.a) < kNear;
    }
    // Reads the text mesh that sits on the label's own object, so the tests compare the text on
    // display and not a text id. The label must be set and must have a TextMesh, as both are
    // dereferenced.
    static std::string Shown(const engine::Ref<StringLabel>& label) {
        return label->GetComponent<engine::TextMesh>()->text;
    }
};

TEST_F(MapModeButtonsTest, TheSceneHasOneButtonAModeWithThePagesRingPanelAndDownloads) {
    const std::vector<MissionModes> modes = {MissionModes::Mission, MissionModes::Boss,
                                             MissionModes::FreelancePrey, MissionModes::FreelanceHunter,
                                             MissionModes::DailyHunting};
    // Together with the lookups in the loop, this proves one button for each mode: with five
    // buttons in all and each of the five modes found, there is no room for a duplicate.
    EXPECT_EQ(engine::FindObjectsOfType<MissionModeButton>().size(), modes.size());
    for (const MissionModes mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        const MissionModeButton& button = ButtonOf(mode);
        EXPECT_NE(button.modeBtn.Get(), nullptr);
        EXPECT_NE(button.modeBtn->btnCollider.Get(), nullptr);
        EXPECT_NE(button.lockData.sprite, nullptr);
        EXPECT_NE(button.completedData.sprite, nullptr);
        EXPECT_NE(button.tutorialLockedSprite, nullptr);
        EXPECT_NE(button.comingSoon.Get(), nullptr);
        EXPECT_NE(StringManager::GetData(button.modeTextId), nullptr) << button.modeTextId;
        // The expected name comes from the string table, so a change of wording does not break the
        // check.
        EXPECT_EQ(Shown(button.modeNameLabel), StringManager::GetData(button.modeTextId)->text);
    }
    const auto* page = engine::FindObjectOfType<MissionSelectionPage>();
    ASSERT_NE(page, nullptr);
    // This has to be an ASSERT, as the next line reads through the ring.
    ASSERT_NE(page->selectionRing.Get(), nullptr);
    EXPECT_NE(page->selectionRing->circle, nullptr);
    EXPECT_NE(page->tierBundles.Get(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<MissionStatsHelper>(), nullptr);
}

// The rows run in order on one scene, so each starts from the status an earlier row left. The boss
// goes from Completed to Available, which is what makes its mark fade out, and the daily hunt goes
// from Locked to Available to TimeLocked. Reordering the rows changes which clips are expected.
TEST_F(MapModeButtonsTest, TheRenderersShowTheHandlersLook) {
    struct Case {
        const char* name;
        MissionModes mode;
        Status status;
        bool iconShown;
        // For a hidden icon this names the sprite that stays on the disabled renderer. The row
        // "available again" expects the completed mark there, left over from the row before.
        Icon icon;
        const char* fade;  // the icon clip that plays; empty for none
    };
    // A lock that is applied shows at once; one applied quietly fades in.
    const Case cases[] = {
        {"a locked main contract", MissionModes::Mission, Status::Locked, true, Icon::Lock, ""},
        {"a completed boss", MissionModes::Boss, Status::Completed, true, Icon::Completed, ""},
        {"available again", MissionModes::Boss, Status::Available, false, Icon::Completed, "FadeOutAlpha"},
        {"a locked daily hunt", MissionModes::DailyHunting, Status::Locked, true, Icon::DailyLock, ""},
        {"a daily hunt locked for a while", MissionModes::DailyHunting, Status::Available, false,
         Icon::DailyLock, "FadeOutAlpha"},
        {"then time-locked", MissionModes::DailyHunting, Status::TimeLocked, true, Icon::Lock, "FadeInAlpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionModeButton& button = ButtonOf(c.mode);
        MissionModeHandler& handler = button.handler();
        handler.SetMissionStatus(c.status);
        // The status is set on the handler, and the renderers are read only after a frame has
        // passed.
        engine.RunFrame();
        EXPECT_EQ(button.modeLock->enabled(), c.iconShown);
        // An icon that is neither Lock nor Completed falls through to the daily lock's data.
        const SpriteData& mark = c.icon == Icon::Lock        ? button.lockData
                                 : c.icon == Icon::Completed ? button.completedData
                                                             : button.dailyLockData;
        EXPECT_EQ(button.modeLock->sprite(), mark.sprite);
        // Only Completed swaps the background here; the locked and available rows all expect the
        // mode's normal one.
        const std::shared_ptr<engine::Sprite> background =
            c.status == Status::Completed ? button.missionModeBGSprite : button.thisModeNormalBG;
        EXPECT_EQ(button.modeBG->sprite(), background);
        // An empty name skips the check. It does not assert that no clip is playing.
        if (*c.fade != '\0') {
            EXPECT_TRUE(button.lockAnimHelper->anim->IsPlaying(c.fade));
        }
        // Gives a fade started in this row time to play before the next row sets a new status.
        engine.RunSeconds(0.5);
    }
    MissionModeButton& boss = ButtonOf(MissionModes::Boss);
    // The table left the boss Available, so it is completed again to check the scale of the
    // completed background. TutorialLocked then brings in a third background, which no row of the
    // table covers.
    boss.handler().SetMissionStatus(Status::Completed);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(boss.modeBG->transform().localScale().x, boss.handler().bossModeBGSize);
    boss.handler().SetMissionStatus(Status::TutorialLocked);
    engine.RunFrame();
    EXPECT_EQ(boss.modeBG->sprite(), boss.tutorialLockedSprite);
}

TEST_F(MapModeButtonsTest, ATapSelectsTheModeAndItsGlowPulsesUntilAnotherIsChosen) {
    MissionModeButton& prey = ButtonOf(MissionModes::FreelancePrey);
    MissionModeButton& hunter = ButtonOf(MissionModes::FreelanceHunter);
    // Both modes are made available first, so the taps do not depend on the status the page gave
    // them.
    prey.handler().SetMissionStatus(Status::Available);
    hunter.handler().SetMissionStatus(Status::Available);
    prey.OnClick({});
    // The handler and PlayerData change within the click itself, before any frame runs. The click
    // clip and the particles are checked only after the next frame.
    EXPECT_TRUE(prey.handler().selected);
    EXPECT_EQ(PlayerData::activeMode, MissionModes::FreelancePrey);
    engine.RunFrame();
    EXPECT_TRUE(prey.btnAnim->IsPlaying(MissionModeButton::kClickClip));
    EXPECT_TRUE(prey.particles->gameObject().activeSelf());
    engine.RunSeconds(1);
    EXPECT_TRUE(prey.selectLight->enabled());
    // The glow's alpha keeps moving, so only a lower bound is checked, while the red channel has
    // to match lightColor at any moment of the pulse.
    EXPECT_GE(prey.selectLight->color.a, 0.6f);
    EXPECT_FLOAT_EQ(prey.selectLight->color.r, prey.lightColor.r);

    hunter.OnClick({});
    engine.RunFrame();
    // Nothing is called on the first button here: choosing another mode is enough to deselect it.
    // Its particles are gone after one frame, but its light needs time to fade and is checked a
    // second later.
    EXPECT_FALSE(prey.handler().selected);
    EXPECT_FALSE(prey.particles->gameObject().activeSelf());
    engine.RunSeconds(1);
    EXPECT_FALSE(prey.selectLight->enabled()) << "faded out";
    EXPECT_TRUE(hunter.selectLight->enabled());

    // A counter above zero blocks both ways of pressing, the tap and the gamepad's Accept. Setting
    // it back to 0 is enough to let the next press through.
    Global::SetAnimationCounter(1);
    prey.OnClick({});
    EXPECT_FALSE(prey.handler().selected) << "no press while a menu slide runs";
    EXPECT_FALSE(prey.Accept());
    Global::SetAnimationCounter(0);
    // Accept returns canDeselect here and not whether the press took effect, so the selected flag
    // is checked separately.
    EXPECT_EQ(prey.Accept(), prey.canDeselect);
    EXPECT_TRUE(prey.handler().selected);
}

TEST_F(MapModeButtonsTest, ActivationNamesALockedModeQuestionMarkAndTakesTheTutorialBackToItsChoice) {
    MissionModeButton& boss = ButtonOf(MissionModes::Boss);
    // The button is switched off before the step changes and on again after it, so that its
    // activation runs with the new step in place.
    boss.gameObject().SetActive(false);
    TutorialManager::step = TutorialStep::ChooseFreelance1Mode;  // bosses come later
    boss.gameObject().SetActive(true);
    EXPECT_EQ(Shown(boss.modeNameLabel), "?");
    // The menu's start builds the page's buttons anew after the scene's buttons came up.
    MissionSelectionController::Init();
    EXPECT_TRUE(boss.handler().IsTutorialLocked()) << "the unlock step outlives the page's reset";
    EXPECT_EQ(boss.modeBtn->unlockStep, boss.handler().unlockStep);

    boss.gameObject().SetActive(false);
    // Activating the button at the step for playing the mode moves the tutorial back to the step
    // for choosing it. The name is also back in place of the question mark, as the boss is no
    // longer locked at this step.
    TutorialManager::step = boss.handler().playModeStep;
    boss.gameObject().SetActive(true);
    EXPECT_EQ(TutorialManager::step, boss.handler().chooseStep);
    EXPECT_EQ(Shown(boss.modeNameLabel), StringManager::GetData(boss.modeTextId)->text);
}

TEST_F(MapModeButtonsTest, GamepadFocusFollowsTheColliderAndOpenPopups) {
    MissionModeButton& mission = ButtonOf(MissionModes::Mission);
    // The collider is switched both ways, so the result cannot come from the state the scene
    // happened to start in.
    mission.modeBtn->btnCollider->SetEnabled(true);
    EXPECT_TRUE(mission.IsInteractable());
    mission.modeBtn->btnCollider->SetEnabled(false);
    EXPECT_FALSE(mission.IsInteractable());
    const engine::Vector2 at = mission.GetFlowPos();
    EXPECT_FLOAT_EQ(at.x, mission.transform().position().x + mission.selectionOffset.x);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(mission.ToString().rfind("[MISSION MODE HANDLER] ", 0), 0U);
}

TEST_F(MapModeButtonsTest, TheRingIsSpawnedEveryEightTenthsOfASecondWhileTheMapPageIsOpen) {
    ModeSelectionEmiter& ring = *engine::FindObjectOfType<MissionSelectionPage>()->selectionRing;
    ring.StopEmitting();
    engine.RunSeconds(2.5);  // the rings of the page's own start are gone
    // Later counts are compared with this baseline, so circles that belong to something else in
    // the scene do not disturb them.
    const size_t before = engine::FindObjectsOfType<Circle>().size();
    ring.StartEmitting();
    // The samples fall midway between spawns. Rings are due at 0, 0.8 and 1.6 seconds after the
    // start, and the counts are taken at 0.4 and 1.2, so a frame more or less cannot change them.
    // The second count also needs the first ring to be still alive at 1.2 seconds.
    engine.RunSeconds(0.4);
    EXPECT_EQ(engine::FindObjectsOfType<Circle>().size(), before + 1) << "one at once";
    for (const Circle* circle : engine::FindObjectsOfType<Circle>())
        EXPECT_NE(circle->GetComponent<CircleSectionDraw>(), nullptr)
            << "each ring carries its section marker";
    engine.RunSeconds(0.8);
    EXPECT_EQ(engine::FindObjectsOfType<Circle>().size(), before + 2) << "the next 0.8 s later";
    // Changing the active page is enough to end the spawning, with no call to StopEmitting. The
    // 2.5 seconds also let the rings already spawned run out.
    Global::activePage = Page::Main;
    engine.RunSeconds(2.5);
    EXPECT_EQ(engine::FindObjectsOfType<Circle>().size(), before) << "none once the page is left";

    // Asked to start while its object is still inactive, the ring waits for
    // its own activation instead of failing to start.
    Global::activePage = Page::Map;
    engine::LogCapture log;
    ring.gameObject().SetActive(false);
    ring.StartEmitting();
    engine.RunSeconds(0.4);
    // No warning may be logged by the early start, and no ring may appear while the object is
    // inactive.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(engine::FindObjectsOfType<Circle>().size(), before);
    ring.gameObject().SetActive(true);
    engine.RunSeconds(0.4);
    EXPECT_EQ(engine::FindObjectsOfType<Circle>().size(), before + 1) << "it starts once active";
}

TEST_F(MapModeButtonsTest, TheWarningIconTweensToTheVerdictsColour) {
    MissionStatsHelper& panel = *engine::FindObjectOfType<MissionStatsHelper>();
    MissionPageStats::panel.recommendedDamage = 120;
    MissionPageStats::panel.damageColor = MissionPanel::DamageColor::Normal;
    // Lets any earlier tween settle, so the next change starts from a known colour. The ASSERT
    // stops the test if it does not, as the half-way checks would then mean nothing.
    engine.RunSeconds(1);
    ASSERT_TRUE(Same(panel.recommendedDamageWarning->color, panel.normalColor));
    EXPECT_EQ(Shown(panel.recommendedDamageTextMesh), "120");

    MissionPageStats::panel.damageColor = MissionPanel::DamageColor::Lock;
    // Sampled while the tween is under way, so the colour must differ from both ends; a jump
    // straight to the lock colour would fail here.
    engine.RunSeconds(0.25);
    const engine::Color halfway = panel.recommendedDamageWarning->color;
    EXPECT_FALSE(Same(halfway, panel.normalColor));
    EXPECT_FALSE(Same(halfway, panel.lockColor));
    MissionPageStats::panel.damageColor =
        MissionPanel::DamageColor::Recommended;  // mid-way: the tween restarts
    engine.RunSeconds(0.6);
    EXPECT_TRUE(Same(panel.recommendedDamageWarning->color, panel.recommendedColor));

    // A recommended damage of -1 shows as empty text, while the icon's colour still follows
    // damageColor.
    MissionPageStats::panel.recommendedDamage = -1;
    MissionPageStats::panel.damageColor = MissionPanel::DamageColor::Normal;
    engine.RunSeconds(0.6);
    EXPECT_EQ(Shown(panel.recommendedDamageTextMesh), "");
    EXPECT_TRUE(Same(panel.recommendedDamageWarning->color, panel.normalColor));
}

TEST_F(MapModeButtonsTest, TheTierWidgetsButtonsStartAndCancelTheTiersDownload) {
    TierBundles& downloads = *engine::FindObjectOfType<MissionSelectionPage>()->tierBundles;
    ASSERT_NE(downloads.downloadAssistant.Get(), nullptr);
    Vexmo::AssetBundles::DownloadAssistantTier& widget = *downloads.downloadAssistant;
    EXPECT_FALSE(widget.gameObject().activeSelf()) << "hidden when the page opens";
    // Firing the download button copies this number to currentDowloadedTierNo, which is checked
    // below.
    downloads.currentTierNo = 3;
    widget.userDL.Fire("tier");
    engine.RunFrames(3);
    EXPECT_EQ(downloads.currentDowloadedTierNo, 3);
    EXPECT_FALSE(downloads.isDownloading) << "every bundle of the tag is cached";
    // The flag is set by hand because the cached download has already finished, which would leave
    // the cancel nothing to clear.
    downloads.isDownloading = true;
    widget.cancelDL.Fire("tier");
    EXPECT_FALSE(downloads.isDownloading);

    // Switching the page off does not destroy it, so the references stay usable. The flag is
    // raised again and has to survive the cancel, which shows that the page's handler did not run.
    engine::FindObjectOfType<MissionSelectionPage>()->gameObject().SetActive(false);
    downloads.isDownloading = true;
    widget.cancelDL.Fire("tier");
    EXPECT_TRUE(downloads.isDownloading) << "a page that is away no longer listens";
}

TEST_F(MapModeButtonsTest, TheProgressUnderTheButtonsEmptiesOnTheSixthTier) {
    MissionModeButton& mission = ButtonOf(MissionModes::Mission);
    MissionPageStats::missionBar = {"4/30", 0.1f};
    engine.RunFrame();
    EXPECT_EQ(Shown(mission.modeProgressText), "4/30");
    EXPECT_EQ(ButtonOf(MissionModes::FreelancePrey).modeProgressText.Get(), nullptr) << "no progress";
    // NextMap returns false when there is no further map, so the loop ends on the last one, which
    // the ASSERT confirms is the tier still to come.
    while (MissionSelectionController::NextMap()) {
    }
    ASSERT_TRUE(MissionSelectionController::IsComingSoon(MissionSelectionController::selectedMap));
    // Gives the contract bar time to shrink from its earlier fill of 0.1 to nothing.
    engine.RunSeconds(1);
    // FreelancePrey has to stay out of this list: its progress text is null, and Shown would
    // dereference it.
    for (const MissionModes mode : {MissionModes::Mission, MissionModes::Boss, MissionModes::DailyHunting}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(Shown(ButtonOf(mode).modeProgressText), "");
        EXPECT_TRUE(ButtonOf(mode).comingSoon->activeSelf());
    }
    EXPECT_NEAR(mission.progressBarMask->transform().localScale().x, 0, 1e-3);
}

// Every bar of the menu shipped with its end marker and its cap, the cap
// beside the fill so it rides on the fill's end rather than on its scale.
TEST_F(MapModeButtonsTest, EveryMenuBarCarriesItsEndCapAtTheFillsEnd) {
    struct Case {
        const char* name;
        BarMaskNew* bar;
    };
    const Case cases[] = {
        {"energy", topBar().energyBar.Get()},
        {"experience", topBar().experienceBar.Get()},
        {"contracts", ButtonOf(MissionModes::Mission).progressBarMask.Get()},
        {"boss", ButtonOf(MissionModes::Boss).progressBarMask.Get()},
        {"daily hunt", ButtonOf(MissionModes::DailyHunting).progressBarMask.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.bar, nullptr);
        const engine::Transform* end = c.bar->endPos.Get();
        const engine::GameObject* cap = c.bar->barEnd.Get();
        ASSERT_NE(end, nullptr);
        ASSERT_NE(cap, nullptr);
        EXPECT_GT(end->localPosition().x, 0.0f) << "a full bar reaches past its start";
        // The end marker, the cap and the bar share one parent. Were the cap a child of the bar,
        // scaling the bar would stretch and move it.
        EXPECT_EQ(cap->transform().parent(), c.bar->transform().parent());
        EXPECT_EQ(end->parent(), c.bar->transform().parent());
        c.bar->EndScale();
        // No frame runs between the call and the checks, so QuickScale has to place the cap
        // itself. With an end marker at x = 8, a fill of 0.5 puts the cap at 4.
        c.bar->QuickScale(0.5f);
        EXPECT_TRUE(cap->activeSelf());
        EXPECT_NEAR(cap->transform().localPosition().x, 0.5f * end->localPosition().x, 1e-5f);
        c.bar->QuickScale(1.0f);
        EXPECT_FALSE(cap->activeSelf()) << "a full bar shows no end";
    }
}

}  // namespace
}  // namespace menutest
