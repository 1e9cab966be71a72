// The gun page in the shipped menu scene and pack: the store's way to it,
// every gun record's scope mounted on its display model, and the row's models,
// placeholder and effects.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "game/core/constants.h"
#include "game/economy/shop_controller.h"
#include "game/fx/effects/particles_timer.h"
#include "game/loading/bundles/download_assistant.h"
#include "game/loading/bundles/gun_bundle_element.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"
#include "game/menus/gun_preview.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/upgrade_anim.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/scope.h"
#include "game/ui/sprite_color_effects.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/menus/menu_scene_support.h"

namespace {

// StartedUp, Enter and Settle come from MenuScene. A test that merely loads templates and records
// gets by with StartedUp; one that needs the page itself must also call Enter before it reads
// GunSelectionController::instance.
class GunPageSceneTest : public menutest::MenuScene {};

TEST_F(GunPageSceneTest, TheStoreOpensTheGunPageOnTheGrantedGroupWithItsFirstLevelEquipped) {
    StartedUp();
    PlayerData::prefs().ownedGuns.at(5) = 1;
    PlayerData::prefs().gunStatus.at(5) = GunStatus::Owned;
    Enter();
    // The shop reaches the page through this hook instead of calling the menu directly, so it has
    // to be set once the menu is entered.
    ASSERT_TRUE(ShopController::weaponPageOpener);
    ShopController::GoToWeaponPage(5);
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Gun);
    GunSelectionController* page = GunSelectionController::instance.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedGunGroup, 5);
    // Level 1 of the group: ids run group * gunUpgradeCount + level, with levels counted from 1.
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 5 * Constants::gunUpgradeCount + 1);
    // Opening the page must also leave a way back, and the action is checked before it is called
    // because an empty one cannot be run.
    ASSERT_TRUE(MainMenuController::backButtonAction);
    MainMenuController::backButtonAction();
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Main);
}

TEST_F(GunPageSceneTest, EveryGunRecordsScopeMountsOnItsDisplayModel) {
    StartedUp();
    // An empty table would let the loop below pass without checking a single gun.
    ASSERT_FALSE(GameDataHolder::guns.empty());
    for (const auto& entry : GameDataHolder::guns) {
        const Gun& gun = entry.second;
        SCOPED_TRACE("gun " + std::to_string(gun.id));
        // The model is chosen by gunID, so records that share a gunID share a model and differ in
        // the scope mounted on it.
        const engine::Template* model =
            engine::Resources::LoadTemplate("PostGameWeapon" + std::to_string(gun.gunID));
        ASSERT_NE(model, nullptr);
        // A fresh copy per record, so that a scope left from the record before cannot pass for the
        // one being checked.
        engine::GameObject& object = engine::Instantiate(*model);
        auto* preview = object.GetComponent<GunPreview>();
        ASSERT_NE(preview, nullptr);
        // The barrel end and the aim animation are references set in the template; they are
        // checked before SetScope so that a badly wired model fails here under its gun's id.
        ASSERT_TRUE(preview->barrelEnd);
        ASSERT_TRUE(preview->aimAnimation);
        // The scope's number is worked out from the upgrade level, while scopeID says which scope
        // it is; currentScopeID has to match the record afterwards.
        preview->SetScope(gun.scopeID, GunController::GetScopeNr(gun.upgradeLevel));
        ASSERT_TRUE(preview->currentScope);
        EXPECT_EQ(preview->currentScopeID, gun.scopeID);
        ASSERT_TRUE(preview->scope);
        EXPECT_TRUE(preview->scope->effectsHolder);
        EXPECT_TRUE(preview->scope->fakeGlass);
        engine::Destroy(object);
    }
}

// The models come through the page's bundle manager: each group's model is
// loaded when the group is selected, and the download widget stays hidden.
TEST_F(GunPageSceneTest, TheBundlesBringEveryGroupsModelOnSelectionAndAPlaceholderHasTheEffectsOfAModel) {
    StartedUp();
    Enter();
    GunSelectionController& page = *GunSelectionController::instance;
    const GunSelecionCameraController* row = page.gunSelecionCameraController.Get();
    ASSERT_NE(row, nullptr);
    Vexmo::AssetBundles::GunPageBundleManager* bundles = page.gunBundleManager.Get();
    ASSERT_NE(bundles, nullptr) << "the page's bundle manager is placed";
    ASSERT_TRUE(bundles->downloadAssistant);
    for (int group = 0; group < Constants::gunCount; ++group) {
        SCOPED_TRACE("group " + std::to_string(group));
        // Does what selecting the group does for its bundle. The model is not expected at once:
        // the three frames give the load time to finish and the row time to take the model in.
        bundles->CheckStatus(group);
        engine.RunFrames(3);
        EXPECT_EQ((*bundles)[group].status(),
                  Vexmo::AssetBundles::AssetBundleElement::BundleStatus::Available);
        // Guards the index below, since the row might hold fewer entries than there are groups.
        ASSERT_GT(row->guns.size(), static_cast<std::size_t>(group));
        const GunPreview* model = row->guns[static_cast<std::size_t>(group)].Get();
        ASSERT_NE(model, nullptr);
        // The row is indexed from 0 and gunID counts from 1, so group 4 must show gunID 5.
        EXPECT_EQ(model->gunID, group + 1);
        // A placeholder is a GunPreview too, so a non-null entry alone does not prove that the
        // real model arrived; the object's name tells them apart.
        EXPECT_EQ(model->gameObject().name().find("GunPlaceholder"), std::string::npos)
            << model->gameObject().name();
        EXPECT_FALSE(bundles->downloadAssistant->gameObject().activeSelf())
            << "every bundle counts as cached";
    }
    // These effects are loaded by name, so a renamed or absent template would show up no earlier
    // than here.
    for (const char* effect : {"MuzzleFlashQTE", "MuzzleFlashQTEUnderwater", "ScopeInEffects"}) {
        SCOPED_TRACE(effect);
        const engine::Template* model = engine::Resources::LoadTemplate(effect);
        ASSERT_NE(model, nullptr);
        engine::GameObject& object = engine::Instantiate(*model);
        EXPECT_NE(object.GetComponent<engine::ParticleSystem>(), nullptr);
        // The prefix picks the normal and the underwater flash and leaves out ScopeInEffects,
        // which needs no ParticlesTimer.
        if (std::string(effect).starts_with("MuzzleFlashQTE")) {
            const auto* timer = object.GetComponent<ParticlesTimer>();
            ASSERT_NE(timer, nullptr) << "the QTE's slow motion reaches the particles";
            EXPECT_EQ(timer->particles.size(), 2u);
        }
        engine::Destroy(object);
    }
    ASSERT_NE(row->fakeTemplate, nullptr);
    // The placeholder must stand in for a model wherever one is used, so it is put through the
    // same kill-cam and upgrade calls.
    engine::GameObject& placeholder = engine::Instantiate(*row->fakeTemplate);
    GunPreview* preview = placeholder.GetComponent<GunPreview>();
    ASSERT_NE(preview, nullptr);
    // Set by hand, since this copy is made straight from the template and not by the row for a
    // group.
    preview->gunID = 2;
    preview->PlayKillCamMuzzle();
    ASSERT_TRUE(preview->killCamMuzzle);
    EXPECT_TRUE(preview->killCamMuzzle->IsPlaying("MuzzleFlashKillCam"));
    // Has to run before the particle is read: the scope-in effect is expected on the scope this
    // call prepares.
    preview->PrepareScopesForAnim();
    ASSERT_TRUE(preview->upgradeAnim);
    EXPECT_TRUE(preview->upgradeAnim->particle) << "the scope-in effect on the new scope";
    // Looks the clips up by name and prints the one that is absent, as a wrong name would
    // otherwise just yield a null state.
    for (const char* clip : {"UpgradeAnim", "ScopeUpgradeAnim", "GunUpgradeEnd", "MenuAnimWeaponScope4"})
        EXPECT_NE(preview->upgradeAnim->anim->State(clip), nullptr) << clip;
}

TEST_F(GunPageSceneTest, TheImportIconIsTintedThroughItsOwnSpriteOnTheGoldButton) {
    StartedUp();
    Enter();
    const GunSelectionController& page = *GunSelectionController::instance;
    const SpriteColorEffects* tint = page.importIcon.Get();
    ASSERT_NE(tint, nullptr) << "the page's import icon is placed";
    // Exactly one renderer, and below it must sit on the tint's own object. A reference to another
    // object's sprite would colour that one and leave the icon as it was.
    ASSERT_EQ(tint->spriteRenderers.size(), 1U);
    const engine::SpriteRenderer* sprite = tint->spriteRenderers.front().Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(&sprite->gameObject(), &tint->gameObject());
    const BasicButton* gold = page.goldButton.button.Get();
    ASSERT_NE(gold, nullptr);
    // Compares addresses, so the icon has to hang directly under this very button and not merely
    // under one like it.
    EXPECT_EQ(tint->transform().parent(), &gold->transform());
}

}  // namespace
