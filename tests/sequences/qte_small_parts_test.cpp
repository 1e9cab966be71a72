// The small QTE components: the cannot-win hint, the background fade, the
// straight tap bar, the break part and the death part's two phases.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/fx/sound/sound_events.h"
#include "game/sequences/qte_bar.h"
#include "game/sequences/qte_break_part_manager.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_helper.h"
#include "game/sequences/qte_possible_to_win_string.h"
#include "tests/sequences/qte_test_support.h"

namespace qtetest {
namespace {

class QTESmallPartsTest : public QTETest {
protected:
    // Whether a QTE can be won depends on the selected hit box, and these tests run the parts
    // without PreStart, so it is set here for all of them.
    QTESmallPartsTest() { Rig().selectedTargetHitBox = HitBoxType::BodyShot; }
    template <class T>
    T& InRig() {
        // Includes inactive objects, since parts of the rig are switched off until they are
        // needed. The reference belongs to the rig.
        T* found = manager->GetComponentInChildren<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // How often the renderer switched over that many frames.
    int Toggles(const engine::Renderer& text, int frames) {
        // Compares the state after each frame with the one before it, so the count covers changes
        // between frames, the first frame included.
        int toggles = 0;
        bool last = text.enabled();
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            toggles += text.enabled() != last ? 1 : 0;
            last = text.enabled();
        }
        return toggles;
    }
};

TEST_F(QTESmallPartsTest, TheHintFlickersOnlyWhenTheQTECannotBeWon) {
    auto& hint = InRig<QtePossibleToWinString>();
    engine::Renderer& text = *hint.text;
    manager->currentQTEEnemy = &Attacker(1);
    // The event is raised directly instead of starting a QTE, so the hint reacts to the enemy set
    // just above and nothing else in the sequence has to run.
    SoundQTEEvents::OnQTEStarted.Fire();
    EXPECT_FALSE(text.enabled());
    engine.RunFrames(60);
    EXPECT_FALSE(text.enabled()) << "no flicker for a QTE that can be won";

    manager->currentQTEEnemy = &Attacker(1e6f);
    SoundQTEEvents::OnQTEStarted.Fire();
    // At one toggle every 0.3 s a second holds about three, at 0.3, 0.6 and 0.9 s; asking for two
    // leaves room for frame timing.
    EXPECT_GE(Toggles(text, 60), 2) << "a toggle every 0.3 s";
    hint.gameObject().SetActive(false);
    engine.RunFrames(60);
    hint.gameObject().SetActive(true);
    const bool last = text.enabled();
    engine.RunFrames(60);
    EXPECT_EQ(text.enabled(), last) << "deactivating the hint ended the flicker";
}

TEST_F(QTESmallPartsTest, ANewQTEEndsTheFlickerOfTheLastOne) {
    struct Case {
        const char* name;
        float secondHP;  // 1: the second QTE can be won
        // One flicker makes about three toggles in that second. A leftover one, running 10 frames
        // ahead, would add about three more and go past the limit of 4.
        int maxToggles;  // over one second after the second start
    };
    const Case cases[] = {{"a second QTE that cannot be won flickers once, not twice", 1e6f, 4},
                          {"a QTE that can be won hides the hint for good", 1, 0}};
    auto& hint = InRig<QtePossibleToWinString>();
    engine::Renderer& text = *hint.text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->currentQTEEnemy = &Attacker(1e6f);
        SoundQTEEvents::OnQTEStarted.Fire();
        engine.RunFrames(10);  // the first flicker is half-way through its wait
        manager->currentQTEEnemy = &Attacker(c.secondHP);
        SoundQTEEvents::OnQTEStarted.Fire();
        EXPECT_LE(Toggles(text, 60), c.maxToggles);
        if (c.maxToggles == 0) {
            EXPECT_FALSE(text.enabled());
        }
    }
}

TEST_F(QTESmallPartsTest, TheBackgroundFadesToItsDarkAlphaAndOut) {
    auto& helper = InRig<QTEHelper>();
    const auto alpha = [&] { return helper.r->sharedMaterial()->color().a; };
    helper.RunFadeInBG();
    EXPECT_TRUE(helper.cameraBlend->activeSelf());
    // The first 0.2 s must land in the middle of the fade and the second must complete it, so the
    // bounds here fail for a jump straight to the dark alpha as well as for a fade that has not
    // begun.
    RunUntil([] { return false; }, 0.2f);
    EXPECT_GT(alpha(), 0.3f);
    EXPECT_LT(alpha(), QTEHelper::kDarkAlpha);
    RunUntil([] { return false; }, 0.2f);
    EXPECT_FLOAT_EQ(alpha(), QTEHelper::kDarkAlpha);
    helper.RunFadeOutBG();
    ASSERT_TRUE(RunUntil([&] { return !helper.cameraBlend->activeSelf(); }, 0.5f));
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(QTESmallPartsTest, TheStraightBarStaysInItsBoundsAndTurnsWhiteAtThePassSection) {
    engine::GameObject& object = engine::GameObject::Create("bar");
    // This bar is built by hand with nothing but a renderer, so its section markers and timer bar
    // stay unset, unlike those of the rig's bar.
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    auto& bar = object.AddComponent<QTEBar>();
    bar.barRenderer = &sprite;
    bar.StartMultiTap(0.5f);
    EXPECT_FLOAT_EQ(bar.passSectionEndPos, 200) << "a multi-tap section is open-ended";
    for (int i = 0; i < 100; ++i) {
        engine.RunFrame();
        bar.AddForce(1);
    }
    // The inner progress may run a little past full, up to 1.1, while the material gets at most 1.
    // A full bar therefore has some reserve to lose before its picture starts to shrink.
    EXPECT_FLOAT_EQ(bar.progress, 1.1f);
    EXPECT_FLOAT_EQ(sprite.material()->GetFloat("_Progress"), 1) << "the shown fill never passes 1";
    // The single-tap result also has an upper end, but with that end at 200 a progress of 1.1
    // cannot pass it, so both results agree.
    EXPECT_EQ(bar.GetResultMulti(), bar.GetResultSingle());
    EXPECT_FLOAT_EQ(sprite.material()->color().g, 1) << "white from the pass section on";
    for (int i = 0; i < 100; ++i) {
        engine.RunFrame();
        bar.AddForce(-1);
    }
    EXPECT_FLOAT_EQ(bar.progress, 0);
    EXPECT_FLOAT_EQ(sprite.material()->color().g, bar.normalColor.g);
}

TEST_F(QTESmallPartsTest, TheBreakPartFreezesThePart2Timeline) {
    auto& part = *manager->BreakPartManager;
    // Runs the part alone, in the order it needs: its object on, the config handed over by Init,
    // then StartPart with the callback that reports the end.
    part.gameObject().SetActive(true);
    part.Init(manager->qteConfig);
    bool ended = false;
    part.StartPart([&] { ended = true; });
    ASSERT_TRUE(RunUntil([&] { return ended; }, 2));
    EXPECT_FLOAT_EQ(Scale(Timelines::QTEPart2), 0);
    EXPECT_FLOAT_EQ(manager->qteGUI->GetAimSize(), 0.5f);
}

TEST_F(QTESmallPartsTest, TheDeathPartCutsToTheDeathCameraAfterTheFailBlendAndRampsFromHalfTheQTEScale) {
    auto& death = *manager->deathPart;
    // The numbers are picked to tell two starts apart. Half of 0.4 is 0.2, and the check below
    // accepts 0.15 to 0.25, so a ramp that went on from the Enemy timeline's own 0.02 would fail.
    TimeManager::Instance()->SetTimeScale(Timelines::QTEPart1, 0.4f);
    TimeManager::Instance()->SetTimeScale(Timelines::Enemy, 0.02f);
    death.gameObject().SetActive(true);
    death.Init(manager->qteConfig);
    // Set before StartPart because this end type is the one with the fail blend in front of the
    // camera cut.
    death.endType = QTEDeathPart::EndType::Part1Fail;
    bool ended = false;
    death.StartPart([&] { ended = true; });
    const float failSeconds = death.failLutAnim.duration;
    // Stops 0.05 s short of the blend's end and then allows 0.2 s more, which pins the cut to the
    // end of the blend from both sides.
    RunUntil([] { return false; }, failSeconds - 0.05f);
    EXPECT_FALSE(death.switchedCamera) << "the fail blend runs first";
    RunUntil([&] { return death.switchedCamera; }, 0.2f);
    ASSERT_TRUE(death.switchedCamera);
    EXPECT_TRUE(death.deathCamera->gameObject().activeSelf());
    EXPECT_TRUE(death.deathAnimation->IsPlaying(QTEDeathPart::kDeathClip));
    // One more frame gives the ramp the chance to write its first value after the cut.
    engine.RunFrame();
    EXPECT_NEAR(Scale(Timelines::Enemy), 0.2f, 0.05f) << "the Enemy ramp starts from half the QTE scale";
    ASSERT_TRUE(RunUntil([&] { return ended; }, 4));
    EXPECT_FLOAT_EQ(Scale(Timelines::QTEPart1), 1);
    EXPECT_FALSE(death.deathAnim.completed) << "its curves are reset for the next death";
}

}  // namespace
}  // namespace qtetest
