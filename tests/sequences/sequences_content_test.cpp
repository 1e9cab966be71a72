// The content pack's kill camera and hero models: the four bullet models, the
// rig with its configuration and death camera, and the hero bodies and aim
// clips of every gun model.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "content/code/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/sequences/hero.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/two_cuts_kill_cam_long.h"

namespace sequencetest {
namespace {

using engine::GameObject;

// Instantiates the shipped templates by name and checks the parts that the kill camera and the
// hero reach through components, clip events and animation states. The constructor resets the
// statics and registers the content folder, Make turns a name into a live instance, and the
// destructor drops the registrations and resets again, so the next test registers afresh. The
// longer tests walk from the instance to its component and on to the templates, clips and cameras
// which that component refers to.
class SequencesContentTest : public ::testing::Test {
protected:
    SequencesContentTest() {
        ResetGameStatics();
        PersistentAnchor::ResetForTesting();
        content::RegisterContent(content::DefaultContentFolder());
    }
    ~SequencesContentTest() override {
        engine::Resources::ClearRegistrations();
        ResetGameStatics();
        PersistentAnchor::ResetForTesting();
    }
    static GameObject& Make(const char* name) {
        const engine::Template* found = engine::Resources::LoadTemplate(name);
        // The returned reference cannot stand for a missing template, so an unknown name throws.
        // Outside EXPECT_NO_THROW that ends the test as a failure, with the name in the message.
        if (found == nullptr) throw std::runtime_error(std::string("no template ") + name);
        return engine::Instantiate(*found);
    }
    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so registering and clearing the content both happen while the engine exists.
    engine::Engine engine;
};

TEST_F(SequencesContentTest, EveryBulletKindHasItsModel) {
    using BulletType = BaseKillCamSequence::BulletType;
    for (const BulletType type : {BulletType::NormalBullet, BulletType::CrystalBullet,
                                  BulletType::UnderwaterBullet, BulletType::CrystalBulletUnderwater}) {
        const char* name = BaseKillCamSequence::BulletModelName(type);
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(Make(name));
    }
}

TEST_F(SequencesContentTest, TheRigFliesOnAPositiveCurveAndCarriesItsCameras) {
    GameObject& rig = Make("KillCamRig");
    auto* sequence = rig.GetComponent<TwoCutsKillCamLong>();
    ASSERT_NE(sequence, nullptr);
    ASSERT_TRUE(sequence->bullet && sequence->camHolder && sequence->killCamCamera &&
                sequence->bulletLookAt && sequence->killCamAnimation);
    EXPECT_FALSE(sequence->killCamCamera->enabled()) << "only the kill shot turns it on";
    const CurveAnim& curve = sequence->config.firstPartCurve;
    EXPECT_GT(curve.duration, 0);
    // About a hundred samples cover the curve. The product is positive only when the curve and
    // maxSpeed are both non-zero with the same sign, and ASSERT stops at the first bad sample
    // instead of reporting each one.
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        SCOPED_TRACE(t);
        ASSERT_GT(curve.curve.Evaluate(t) * sequence->maxSpeed, 0) << "the bullet never stalls";
    }
    EXPECT_GT(sequence->config.hitDistance, 0);
    EXPECT_GT(sequence->config.part2raycastDistance, 0);
    // The rig's own data shows the model and flashes the muzzle.
    const engine::SharedClip& clip = sequence->killCamAnimation->clip();
    ASSERT_TRUE(clip);
    // A cue needs both ends, an event in the clip and a method of the same name on the sequence;
    // renaming just one of them fails here.
    for (const char* cue : {"ShowBullet", "ShowMuzzle", "StopKillCamParticles"}) {
        SCOPED_TRACE(cue);
        EXPECT_NE(clip->FindEvent(cue), nullptr);
        EXPECT_TRUE(sequence->Methods().Has(cue));
    }

    ASSERT_NE(sequence->config.part2Camera, nullptr);
    GameObject& deathCamera = engine::Instantiate(*sequence->config.part2Camera);
    const auto* look = deathCamera.GetComponent<DinoCameraLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->lookAt && look->shake);
    EXPECT_GT(look->rotateSpeed, 0);
}

TEST_F(SequencesContentTest, TheHeroHasBothBodiesAndAnAimClipPerGunModel) {
    GameObject& object = Make("HeroAim");
    const auto* hero = object.GetComponent<HeroAim>();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->aimClips.size(), static_cast<size_t>(Hero::kGunModels));
    // Model numbers start at 1 and the clips at index 0, so model 1 reads aimClips[0]; the size
    // check above keeps the last model inside the vector.
    for (int model = 1; model <= Hero::kGunModels; ++model) {
        SCOPED_TRACE(model);
        const engine::SharedClip& clip = hero->aimClips[static_cast<size_t>(model - 1)];
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), HeroAimClipName(model));
        GameObject& gun = Make(HeroGunAssetName(model).c_str());
        const auto* preview = gun.GetComponent<GunPreview>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->gunID, model);
        ASSERT_TRUE(preview->aimAnimation && preview->barrelEnd && preview->weaponHolder);
        EXPECT_NE(preview->aimAnimation->State(HeroAimClipName(model)), nullptr);
        // The gun's share of the aim carries the holder the first-person gun
        // and view hang from through the hero's whole sweep.
        for (const auto& [time, elevation] : {std::pair{0.0f, hero->maxAngle}, {1.0f, hero->minAngle}}) {
            HeroAim::PlayAnim(*preview->aimAnimation.Get(), HeroAimClipName(model), time);
            // forward() has length 1, so its y is the sine of the pitch, and 57.29578 turns
            // radians into degrees: a y of 0.5 gives 0.5236 radians, or 30 degrees.
            const float pitch = std::asin(preview->weaponHolder->forward().y) * 57.29578f;
            EXPECT_NEAR(pitch, elevation, 0.1f) << "at clip time " << time;
        }
    }
    for (const engine::Template* body : {hero->normalBody, hero->underwaterBody}) {
        ASSERT_NE(body, nullptr);
        GameObject& made = engine::Instantiate(*body);
        const auto* parts = made.GetComponent<HeroBody>();
        ASSERT_NE(parts, nullptr);
        EXPECT_TRUE(parts->anim && parts->mesh);
    }
    GameObject& postGame = Make("PostGameHero");
    const auto* posed = postGame.GetComponent<Hero>();
    ASSERT_NE(posed, nullptr);
    EXPECT_NE(posed->playerModelAnimation->State("slow_mo_action"), nullptr);
    for (int model = 1; model <= Hero::kGunModels; ++model) EXPECT_NE(posed->GetGunHolder(model), nullptr);
}

}  // namespace
}  // namespace sequencetest
