// The gun page: which group it opens on, stepping between groups, the status
// strip and the dots, equipping, the swipe, the turntables and the camera row.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/loading/bundles/gun_bundle_element.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"
#include "game/menus/gun_preview.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/menus/gun_swipe.h"
#include "game/player/gun.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/paginator_element.h"
#include "tests/data/prefs_test_support.h"

namespace {

using GunState = GunStatusHelper::GunState;
using BundleStatus = Vexmo::AssetBundles::AssetBundleElement::BundleStatus;
using DotStatus = GunPaginatorHelper::PaginatorStatus;

// Groups are counted from 0 in these tests, so the last one is kGroups - 1 and an index of kGroups
// is already past the end.
constexpr int kGroups = Constants::gunCount;
constexpr int kLevels = Constants::gunUpgradeCount;
// The step that most tests set before opening the page, since the opening choice and the arrows
// act differently for a player who is still at the first gun.
constexpr TutorialStep kTutorialDone = TutorialStep::Choose2ndMainContract;

// Group g unlocks at map tier g; a gun's damage is 10 × its group plus its level.
class GunPageTest : public prefs_testing::SavedStateTest {
protected:
    // The order matters: the save is loaded before the tier is written into it, and the gun table
    // is in place before a page can be opened on it. A level 4 gun of group 3 gets damage 10 * 3 +
    // 4 = 34, which lets a test work out by hand which gun is strongest.
    GunPageTest() {
        PlayerInMenu();
        LoadFresh();
        AddGunTable([](Gun& gun, int group, int level) {
            gun.mapLockMin = group;
            gun.damage = 10 * group + level;
        });
        // The tier is no lower than any group index, so no group starts out locked; a test that
        // wants a lock lowers it.
        PlayerData::prefs().latestTier = kGroups;
        BuildPage();
    }

    // Builds the page by hand with the parts it refers to and leaves it inactive. Open activates
    // it, so a test can still change the save, the bundles and the tutorial step before the page
    // chooses a group.
    void BuildPage() {
        engine::GameObject& root = engine::GameObject::Create("GunPage");
        // Must come before the component is added: the references below are still empty, and
        // activation is what makes the page read them.
        root.SetActive(false);
        page = &root.AddComponent<GunSelectionController>();
        auto& strip = engine::GameObject::Create("Strip").AddComponent<GunStatusHelper>();
        strip.statusText = engine::GameObject::Create("StatusText").AddComponent<StringLabel>();
        strip.importLockRenderer = engine::GameObject::Create("Lock").AddComponent<engine::SpriteRenderer>();
        // Hidden at the start, so a lock seen later was shown by the page.
        strip.importLockRenderer->SetVisible(false);
        page->gunStatusHelper = strip;
        auto& dots = engine::GameObject::Create("Dots").AddComponent<GunPaginatorHelper>();
        // One dot for each group, group 0 included, so a dot is found by the group number without
        // an offset.
        dots.paginatorElements.resize(kGroups);
        dots.gunName = engine::GameObject::Create("GunName").AddComponent<StringLabel>();
        page->gunPaginatorHelper = dots;
        auto& bundles =
            engine::GameObject::Create("Bundles").AddComponent<Vexmo::AssetBundles::GunPageBundleManager>();
        // The index is the group, while the asset name counts from 1: group 3 has the bundle
        // "guns/gun4asset". All start as Available, and a test uses SetBundle to take a model
        // away.
        for (int group = 0; group < kGroups; ++group) {
            auto element = std::make_shared<Vexmo::AssetBundles::GunBundleElement>(nullptr);
            element->SetStatus(BundleStatus::Available);
            bundles.gunBundles.emplace_back("guns/gun" + std::to_string(group + 1) + "asset", element);
        }
        page->gunBundleManager = bundles;
        page->previousButton = Arrow("Previous");
        page->nextButton = Arrow("Next");
        page->actionLabel = engine::GameObject::Create("Action").AddComponent<StringLabel>();
        // The pointer is static, so each fixture points it at its own page in place of the one
        // from the test before.
        GunSelectionController::instance = page;
    }

    static PaginationButton& Arrow(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        auto& arrow = object.AddComponent<PaginationButton>();
        arrow.button = &object.AddComponent<engine::SpriteRenderer>();
        return arrow;
    }

    // Changes only the stored status and tells the page nothing; the page finds out when it next
    // looks, as on the next opening or in SelectGun.
    void SetBundle(int group, BundleStatus status) { (*page->gunBundleManager)[group].SetStatus(status); }
    // Keeps the two records of ownership in step: the level in ownedGuns and the matching state in
    // gunStatus. Level 0 takes the gun away again, which lets a table of cases undo what an
    // earlier case owned. at() throws for a group outside the save's range.
    static void Own(int group, int level) {
        PlayerData::prefs().ownedGuns.at(group) = level;
        PlayerData::prefs().gunStatus.at(group) = level > 0 ? GunStatus::Owned : GunStatus::NotOwned;
    }
    // The group is chosen on activation, so a page that is already open has to be deactivated
    // first; otherwise SetActive(true) changes nothing and the old choice stays.
    void Open() {
        page->gameObject().SetActive(true);
        engine.RunFrame();
    }
    [[nodiscard]] std::string StripText() const { return page->gunStatusHelper->statusText->id; }
    [[nodiscard]] DotStatus Dot(int group) const {
        return page->gunPaginatorHelper->paginatorElements.at(group).status();
    }

    // Not owned here: the component belongs to its game object. It is set by BuildPage, within the
    // constructor.
    GunSelectionController* page = nullptr;
};

// The cases run down the order of precedence. With groups 3, 5 and 7 at levels 4, 2 and 2 the
// damages are 34, 52 and 72, so group 7 wins once the equipped gun of group 3 drops out. Without
// group 7 the choice falls to group 5, and with nothing owned to group 1. A bundle that is still
// Loading counts as ready here, although SelectGun refuses to equip from it.
TEST_F(GunPageTest, TheOpeningGroupFollowsTheTutorialTheOverrideTheEquippedAndTheBestReadyGun) {
    struct Case {
        const char* name;
        TutorialStep step;
        int equippedGunID;
        std::array<int, 3> ownedLevels;  // groups 3, 5 and 7
        BundleStatus equippedBundle;     // of the equipped gun's group
        bool override;
        int group;
    };
    const Case cases[] = {
        {"a new player sees the first gun",
         TutorialStep::BuyFirstGun,
         7 * 15 + 2,
         {0, 0, 2},
         BundleStatus::Available,
         false,
         1},
        {"the equipped gun when its model is ready",
         kTutorialDone,
         3 * 15 + 4,
         {4, 2, 2},
         BundleStatus::Loading,
         false,
         3},
        {"the strongest ready owned gun when the equipped is not ready",
         kTutorialDone,
         3 * 15 + 4,
         {4, 2, 2},
         BundleStatus::NotAvailable,
         false,
         7},
        {"an equipped id without a record is no equipped gun",
         kTutorialDone,
         999,
         {4, 2, 0},
         BundleStatus::Available,
         false,
         5},
        {"group 1 when nothing qualifies", kTutorialDone, 999, {0, 0, 0}, BundleStatus::Available, false, 1},
        {"the override keeps the group chosen",
         kTutorialDone,
         3 * 15 + 4,
         {4, 0, 0},
         BundleStatus::Available,
         true,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialManager::step = c.step;
        Own(3, c.ownedLevels[0]);
        Own(5, c.ownedLevels[1]);
        Own(7, c.ownedLevels[2]);
        PlayerData::prefs().equippedGunID = c.equippedGunID;
        // Group 3 is written on every pass, so the NotAvailable of one case does not carry over
        // into the next.
        SetBundle(3, c.equippedBundle);
        // No other rule leads to group 9 in these cases: ending there shows that the override kept
        // the group, and ending anywhere else shows that the page chose anew.
        page->selectedGunGroup = 9;
        page->gunSelectOverride = c.override;
        // Closes the page left open by the previous case, so that Open activates it afresh with
        // the new save.
        page->gameObject().SetActive(false);
        Open();
        EXPECT_EQ(page->selectedGunGroup, c.group);
        // The override lasts for one opening. Whoever wants to keep the group again has to set it
        // again.
        EXPECT_FALSE(page->gunSelectOverride);
    }
}

TEST_F(GunPageTest, ANewPlayerHasTheDefaultGunAndGreyArrows) {
    // Id 50 is 3 * 15 + 5, group 3 at level 5, which this save does not own. Opening has to
    // replace it in both the equipped and the selected id.
    PlayerData::prefs().equippedGunID = 50;
    Open();
    EXPECT_EQ(PlayerData::prefs().equippedGunID, Constants::firstGunID);
    EXPECT_EQ(PlayerData::prefs().selectedGunID, Constants::firstGunID);
    EXPECT_TRUE(page->previousButton->isGray());
    EXPECT_TRUE(page->nextButton->isGray());
    page->NextGun();  // the arrows and the swipe wait for the first contract
    EXPECT_EQ(page->selectedGunGroup, 1);
}

// Walks from group 12 to the last group and back. A refused step does not restart the wait: the
// presses at 0 s and 0.5 s after the accepted step are dropped, yet the one at 0.6 s goes through
// because it is measured from the accepted step.
TEST_F(GunPageTest, StepsAreSpacedByMoreThanTheDebounceAndStopAtTheEnds) {
    TutorialManager::step = kTutorialDone;
    PlayerData::prefs().equippedGunID = 12 * 15 + 1;
    Own(12, 1);
    Open();
    ASSERT_EQ(page->selectedGunGroup, 12);
    // Leaves the opening well behind, so that the first step is not held back by it.
    engine.RunSeconds(1);
    page->NextGun();
    EXPECT_EQ(page->selectedGunGroup, 13);
    EXPECT_TRUE(page->nextButton->isGray());
    // Group 13 is not owned, so the selected id is that of its first level, 13 * 15 + 1 = 196.
    // Stepping moves the selected id only; equipping is left to SelectGun.
    EXPECT_EQ(PlayerData::prefs().selectedGunID, 13 * 15 + 1);
    EXPECT_EQ(page->gunPaginatorHelper->gunName->id, "gunName_13");
    page->PreviousGun();  // within 0.55 s
    EXPECT_EQ(page->selectedGunGroup, 13);
    engine.RunSeconds(0.5);
    page->PreviousGun();
    EXPECT_EQ(page->selectedGunGroup, 13);
    engine.RunSeconds(0.1);
    page->PreviousGun();
    EXPECT_EQ(page->selectedGunGroup, 12);
    engine.RunSeconds(1);
    page->NextGun();
    // Long enough to rule out the debounce, so the only thing that can stop the next step is the
    // end of the row.
    engine.RunSeconds(1);
    page->NextGun();  // at the last group
    EXPECT_EQ(page->selectedGunGroup, 13);
}

TEST_F(GunPageTest, TheStripAndTheDotsShowTheGroupsState) {
    TutorialManager::step = kTutorialDone;
    struct Case {
        const char* name;
        int group;
        int ownedLevel;
        int latestTier;
        const char* text;
        bool lockShown;
        // Equipped marks the group on show, not the gun in use: groups 5 and 6 get it while the
        // equipped gun is in group 4. A locked group shows Locked even when it is the one on show.
        DotStatus dot;
    };
    // The last case is locked because group 8 unlocks at tier 8 and the player has reached 7. The
    // buyable one has the same owned level of 0, but its tier 6 is below 13.
    const Case cases[] = {
        {"owned and equipped", 4, 3, 13, "gun_equipped", false, DotStatus::Equipped},
        {"owned", 5, 3, 13, "gun_tap_to_equip", false, DotStatus::Equipped},
        {"buyable", 6, 0, 13, "other_buy_to_equip", false, DotStatus::Equipped},
        {"locked behind a later tier", 8, 0, 7, "map_unlock_gun", true, DotStatus::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case's own group is written, so group 4 stays owned after the first case and
        // remains a valid equipped gun for the others.
        Own(c.group, c.ownedLevel);
        PlayerData::prefs().equippedGunID = 4 * 15 + 3;
        PlayerData::prefs().latestTier = c.latestTier;
        page->gunSelectOverride = true;
        page->gameObject().SetActive(false);
        Open();
        // Goes straight to the group, without the wait that NextGun and PreviousGun need, so it
        // can follow the opening at once.
        page->ChangeGun(c.group);
        EXPECT_EQ(StripText(), c.text);
        EXPECT_EQ(page->gunStatusHelper->LockShown(), c.lockShown);
        EXPECT_EQ(Dot(c.group), c.dot);
    }
}

TEST_F(GunPageTest, AGroupWithoutARecordIsLoggedAndReadsAsNotOwned) {
    // Takes away the table the constructor filled. With no record there is no unlock tier to
    // compare with, so the group is offered for sale and not shown as locked. The call is static
    // and needs no open page.
    GameDataHolder::guns.Clear();
    EXPECT_EQ(GunSelectionController::GetGunStatus(3), GunState::BuyToEquip);
}

// SelectGun returns true only for a fresh equip. The refusals are met one by one, for a gun not
// owned and then for a model not loaded, and each must leave id 61 (4 * 15 + 1) equipped.
TEST_F(GunPageTest, ATapEquipsAnOwnedGunOnlyOnceItsModelIsThere) {
    TutorialManager::step = kTutorialDone;
    Own(2, 6);
    Own(4, 1);
    PlayerData::prefs().equippedGunID = 4 * 15 + 1;
    page->gunSelectOverride = true;
    Open();
    page->ChangeGun(3);  // not owned
    EXPECT_FALSE(page->SelectGun());
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 4 * 15 + 1);

    page->ChangeGun(2);
    // The strip is not refreshed by this line; it is the refused SelectGun that puts up the
    // loading text checked below.
    SetBundle(2, BundleStatus::Loading);
    EXPECT_FALSE(page->SelectGun());
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 4 * 15 + 1);
    EXPECT_EQ(StripText(), "gun_loading");

    // Nothing is reopened or selected again: the next tap reads the new status and succeeds.
    SetBundle(2, BundleStatus::Available);
    EXPECT_TRUE(page->SelectGun());
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 2 * 15 + 6);
    EXPECT_EQ(PlayerData::prefs().lastEquippedGunID, 2 * 15 + 6);
    EXPECT_EQ(StripText(), "gun_equipped");
    // Group 4 is neither on show nor locked, so its dot has gone back to Normal.
    EXPECT_EQ(Dot(4), DotStatus::Normal);
    EXPECT_FALSE(page->SelectGun());  // already equipped: equipped again, no sound
}

// Group 2 at level 15 and group 3 at level 5 both reach 35, as 20 + 15 and 30 + 5, and the later
// group wins with id 50. The much lower level of the winner shows that damage decides, not the
// upgrade level.
TEST_F(GunPageTest, EquipBestGunTakesTheMostDamageAndTheLaterGroupOnATie) {
    // Id 77 is group 5 at level 2, which is not owned. With no owned gun to choose from the method
    // leaves the id as it is and does not clear it.
    PlayerData::prefs().equippedGunID = 77;
    GunSelectionController::EquipBestGun();
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 77);  // nothing owned
    Own(2, 15);                                        // damage 35
    Own(3, 5);                                         // damage 35
    Own(1, 9);                                         // damage 19
    GunSelectionController::EquipBestGun();
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 3 * 15 + 5);
}

// The swipe ------------------------------------------------------------------------------------------

TEST_F(GunPageTest, ASwipeIsTravelOver100PixelsUnder0point3SecondsAnythingShorterATap) {
    // Groups 5 and 6 are both owned and loaded, so a tap on group 6 can equip it, and the equipped
    // id tells a tap from a release that did nothing.
    TutorialManager::step = kTutorialDone;
    Own(6, 1);
    PlayerData::prefs().equippedGunID = 5 * 15 + 1;
    Own(5, 1);
    engine::GameObject& area = engine::GameObject::Create("Swipe");
    auto& swipe = area.AddComponent<GunSwipe>();
    swipe.gunSelectionController = page;
    struct Case {
        const char* name;
        float travel;   // pixels, positive to the right
        float seconds;  // from touch-down to release
        int group;      // shown afterwards, from group 6
        int equippedGunID;
    };
    // Both limits are strict. A travel of exactly 100 pixels is still a tap, and a release at 0.3
    // s is neither a tap nor a swipe. A slow swipe does not fall back to a tap either: 300 pixels
    // in 0.35 s leaves both the group and the equipped gun alone.
    const Case cases[] = {
        {"left swipe shows the next gun", -150, 0.1f, 7, 5 * 15 + 1},
        {"right swipe shows the previous gun", 150, 0.1f, 5, 5 * 15 + 1},
        {"exactly 100 pixels is a tap", -100, 0.1f, 6, 6 * 15 + 1},
        {"a short travel is a tap", 20, 0.2f, 6, 6 * 15 + 1},
        {"a long swipe that is too slow does nothing", -300, 0.35f, 6, 5 * 15 + 1},
        {"a release at 0.3 s does nothing", 0, 0.3f, 6, 5 * 15 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tap cases equip group 6 (id 91), so every pass puts group 5 back first.
        PlayerData::prefs().equippedGunID = 5 * 15 + 1;
        page->gunSelectOverride = true;
        page->gameObject().SetActive(false);
        Open();
        page->ChangeGun(6);
        engine.RunSeconds(1);  // the camera move and the step debounce are over
        // The counter is above 0 while the camera moves, so this confirms that the swipe starts
        // with everything at rest.
        ASSERT_EQ(Global::animationCounter(), 0);
        swipe.OnClick({500, 300});
        engine.RunSeconds(c.seconds - 0.01, 0.01f);
        // The height stays at 300, so only sideways travel counts. A travel of -150 ends at x =
        // 350, to the left, and brings the next gun.
        swipe.OnRelease({500 + c.travel, 300});
        EXPECT_EQ(page->selectedGunGroup, c.group);
        EXPECT_EQ(PlayerData::prefs().equippedGunID, c.equippedGunID);
    }
}

// Turntables and the camera row ----------------------------------------------------------------------

TEST_F(GunPageTest, ATurntableSwingsFreezesAndResumesWithoutAJump) {
    engine::GameObject& table = engine::GameObject::Create("Turntable");
    // Inactive until the pivot and the amplitude are set, so the turntable starts up with both in
    // place.
    table.SetActive(false);
    auto& rotation = table.AddComponent<GunSelectionRotation>();
    engine::GameObject& pivot = engine::GameObject::Create("Pivot");
    pivot.transform().SetParent(&table.transform(), false);
    rotation.RotationPivot = pivot;
    rotation.amplitude = 10;
    table.SetActive(true);
    engine.RunSeconds(0.5, 0.05f);
    // val is the bare sine of the elapsed time, between -1 and 1. The amplitude of 10 is not part
    // of it. After half a second it is about sin(0.5) = 0.48, well above the 0.3 asked for below.
    EXPECT_NEAR(rotation.val, std::sin(rotation.elapsedTime), 1e-5f);
    EXPECT_GT(rotation.val, 0.3f);
    // A static event, so it takes no particular turntable and needs no reference to this one.
    GunSelectionRotation::RotationOff.Fire();
    const float frozen = rotation.val;
    engine.RunSeconds(1, 0.05f);
    EXPECT_FLOAT_EQ(rotation.val, frozen);
    GunSelectionRotation::RotationOn.Fire();
    engine.RunFrame(0.05f);
    // The sine moves by at most 0.05 in a 0.05 s frame, which the tolerance of 0.06 covers.
    // Starting again from 0 would be off by about 0.4, and counting the frozen second would be off
    // by about 0.5.
    EXPECT_NEAR(rotation.val, frozen, 0.06f);  // one frame of swing, not a restart
    // Turns the pivot back at once; no frame runs before the angle is checked.
    rotation.FastResetRotation();
    EXPECT_NEAR(pivot.transform().eulerAngles().y, 0, 1e-3f);
}

TEST_F(GunPageTest, TheCameraSlidesToAGunAndHidesAllButTheOfferedGun) {
    engine::GameObject& row = engine::GameObject::Create("Row");
    auto& camera = row.AddComponent<GunSelecionCameraController>();
    camera.cameraHolder = engine::GameObject::Create("Holder").transform();
    for (int group = 0; group < kGroups; ++group) {
        engine::GameObject& table = engine::GameObject::Create("Turntable");
        camera.rotators.emplace_back(table.AddComponent<GunSelectionRotation>());
    }
    // The argument is a position, not a group: turntables stand 4 units apart, so 2 * 4 = 8 is
    // group 2 and 5 * 4 = 20 is group 5.
    camera.SetGun(2 * 4, false);
    EXPECT_TRUE(camera.rotators[2]->gameObject().activeSelf());
    EXPECT_FALSE(camera.rotators[0]->gameObject().activeSelf());  // no offered gun: turntable 0 hides too

    camera.ChangeGun(5 * 4);
    // The counter rises within the call itself, before any frame, and falls again once the slide
    // is over. Code that waits for animations, like the swipe test, relies on that pair.
    EXPECT_EQ(Global::animationCounter(), 1);
    // After 0.3 s the holder must be strictly between 8 and 20, which proves a slide and not a
    // jump. After 0.7 s it must be there.
    engine.RunSeconds(0.3, 0.05f);
    const float halfway = camera.cameraHolder->localPosition().x;
    EXPECT_GT(halfway, 8);
    EXPECT_LT(halfway, 20);
    EXPECT_TRUE(camera.rotators[2]->gameObject().activeSelf());  // both in view during the move
    engine.RunSeconds(0.4, 0.05f);
    EXPECT_FLOAT_EQ(camera.cameraHolder->localPosition().x, 20);
    EXPECT_FALSE(camera.rotators[2]->gameObject().activeSelf());
    EXPECT_EQ(Global::animationCounter(), 0);

    // Marks turntable 0 as the offered gun, which exempts it from HideAll. Without this call it
    // was hidden along with the rest above.
    camera.EnableSpecialOfferGun(0);
    camera.HideAll();
    EXPECT_TRUE(camera.rotators[0]->gameObject().activeSelf());
}

// A gun whose model has not loaded stands on its turntable as a placeholder
// until the model arrives and takes its place.
TEST_F(GunPageTest, APlaceholderStandsInForAMissingModelUntilTheModelArrives) {
    // Builds the smallest model the row accepts: a preview with its scope slots and a mesh. It
    // serves both as the placeholder template and as the loaded model, and its names differ from
    // the row's so that the renaming can be seen at the end.
    const auto frame = [](engine::GameObject& root) {
        auto& preview = root.AddComponent<GunPreview>();
        for (std::size_t slot = 0; slot < preview.scopeSlots.size(); ++slot) {
            engine::GameObject& pivot = engine::GameObject::Create("ScopeSlot");
            pivot.transform().SetParent(&root.transform(), false);
            preview.scopeSlots[slot] = pivot.transform();
        }
        engine::GameObject& mesh = engine::GameObject::Create("Mesh");
        mesh.transform().SetParent(&root.transform(), false);
        preview.hierarchyWeaponName = mesh.transform();
    };
    engine::Resources::RegisterTemplate("Placeholder", frame);
    engine::GameObject& row = engine::GameObject::Create("Row");
    auto& camera = row.AddComponent<GunSelecionCameraController>();
    for (int group = 0; group < kGroups; ++group)
        camera.rotators.emplace_back(
            engine::GameObject::Create("Turntable").AddComponent<GunSelectionRotation>());
    EXPECT_EQ(camera[3], nullptr) << "without a placeholder template nothing stands in";

    // The earlier null was not remembered: indexing makes the placeholder on demand, so the same
    // call works as soon as a template is set.
    camera.fakeTemplate = engine::Resources::LoadTemplate("Placeholder");
    GunPreview* placeholder = camera[3];
    ASSERT_NE(placeholder, nullptr);
    // Gun ids count from 1 and the row from 0, so place 3 holds gun 4.
    EXPECT_EQ(placeholder->gunID, 4);
    EXPECT_EQ(placeholder->gunRotator.Get(), camera.rotators[3].Get());
    EXPECT_EQ(placeholder->transform().parent(), &camera.rotators[3]->transform());
    EXPECT_EQ(camera[3], placeholder) << "made once";
    EXPECT_EQ(camera[kGroups], nullptr) << "no place in the row";

    // Has to exist before the bad model is handed over in order to catch its message.
    engine::LogCapture log;
    camera.SetGunTemplate(3, engine::GameObject::Create("NotAGun"));
    EXPECT_TRUE(log.Contains("gun model 4 has no gun preview"));
    EXPECT_EQ(camera[3], placeholder) << "the placeholder stays";

    engine::GameObject& loaded = engine::GameObject::Create("PostGameWeapon4");
    frame(loaded);
    // A Ref turns false when its object is destroyed, whereas the plain placeholder pointer would
    // dangle and must not be used after the swap.
    const engine::Ref<GunPreview> old(*placeholder);
    camera.SetGunTemplate(3, loaded);
    // Gives the replaced placeholder a frame in which to go before the Ref is read.
    engine.RunFrame();
    EXPECT_FALSE(old) << "the placeholder went";
    GunPreview* model = camera[3];
    // The row takes over the very object it was given and moves it under the turntable; it makes
    // no copy.
    ASSERT_EQ(model, loaded.GetComponent<GunPreview>());
    EXPECT_EQ(model->gunID, 4);
    EXPECT_EQ(model->transform().parent(), &camera.rotators[3]->transform());
    EXPECT_EQ(model->hierarchyWeaponName->gameObject().name(), "WeaponModel") << "the row's names";
    EXPECT_EQ(model->scopeSlots[2]->gameObject().name(), "Pivot");
}

}  // namespace
