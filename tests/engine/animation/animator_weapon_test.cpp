#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/engine/animation/animation_test_support.h"
#include "tests/engine/animation/weapon_controller.h"

namespace animtest {
namespace {

using engine::Animator;
using engine::GameObject;
using Notes = std::vector<std::string>;

class WeaponAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        GameObject& gun = GameObject::Create("gun");
        driver = &gun.AddComponent<FrameDriver>();
        receiver = &gun.AddComponent<EventReceiver>();
        animator = &gun.AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(WeaponController());
    }

    // One frame of 0.1 s; answers what it noted.
    Notes Frame(float seconds = 0.1f) {
        Journal().clear();
        engine.RunFrame(seconds);
        return Journal();
    }
    // Several frames; answers what they noted together.
    Notes Frames(int count) {
        Notes all;
        for (int i = 0; i < count; ++i) {
            const Notes notes = Frame();
            all.insert(all.end(), notes.begin(), notes.end());
        }
        return all;
    }
    [[nodiscard]] engine::AnimatorStateInfo Current() const {
        return animator->GetCurrentAnimatorStateInfo(0);
    }

    engine::Engine engine;
    FrameDriver* driver = nullptr;
    EventReceiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(WeaponAnimatorTest, AShotWalksIdleShootBoltIdleInTheFrameOrder) {
    driver->onUpdate = [&](int frame) {
        if (frame == 3) animator->SetTrigger("Shoot");
    };
    // Shoot lasts 0.25 s (0.5 s at "ShootSpeed" 2) and Bolt 0.5 s; each exit point falls 0.05 s
    // into a frame, and the rest of that frame plays in the next state.
    struct Step {
        int frame;
        Notes notes;
    };
    const Step steps[] = {
        {1, {"F1.Update", "Machine.Enter", "Idle.Enter 0.00", "Idle.Update 0.10", "F1.Late"}},
        {2, {"F2.Update", "Idle.Update 0.20", "F2.Late"}},
        // The trigger is taken in the same frame's Animation phase; the shot effect sits at 0.
        {3,
         {"F3.Update", "Idle.Exit 0.20", "Shoot.Enter 0.00", "Shoot.Update 0.40",
          "event ShowShootEfect(0.25)", "F3.Late"}},
        // The zero-delay invocation made on entering Shoot runs in the next frame's Invokes phase.
        {4, {"F4.Update", "invoked ShootState", "Shoot.Update 0.80", "event MidShoot", "F4.Late"}},
        {5,
         {"F5.Update", "Shoot.Exit 1.00", "Bolt.Enter 0.00", "Bolt.Update 0.10", "event ShootEnded",
          "F5.Late"}},
        {6, {"F6.Update", "Bolt.Update 0.30", "F6.Late"}},
        {7, {"F7.Update", "Bolt.Update 0.50", "event BoltMoment", "F7.Late"}},
        {8, {"F8.Update", "Bolt.Update 0.70", "F8.Late"}},
        {9, {"F9.Update", "Bolt.Update 0.90", "F9.Late"}},
        {10, {"F10.Update", "Bolt.Exit 1.00", "Idle.Enter 0.00", "Idle.Update 0.05", "F10.Late"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(step.frame));
        EXPECT_EQ(Frame(), step.notes);
    }
}

TEST_F(WeaponAnimatorTest, StateInfoReportsHashesNamesTagsAndGrowingTimes) {
    Frames(2);
    animator->SetTrigger("Shoot");
    Frames(2);  // Shoot at 0.8
    const engine::AnimatorStateInfo shoot = Current();
    EXPECT_EQ(shoot.fullPathHash, Animator::StringToHash("WeaponBase.Shoot"));
    EXPECT_EQ(shoot.shortNameHash, Animator::StringToHash("Shoot"));
    EXPECT_TRUE(shoot.IsName("Shoot"));
    EXPECT_TRUE(shoot.IsName("WeaponBase.Shoot"));
    EXPECT_FALSE(shoot.IsName("WeaponBase.Idle"));
    EXPECT_TRUE(shoot.IsTag("Firing"));
    EXPECT_NEAR(shoot.normalizedTime, 0.8, 1e-5);
    EXPECT_NEAR(shoot.length, 0.25, 1e-6);  // one pass at speed 1 x "ShootSpeed" 2
    EXPECT_FLOAT_EQ(shoot.speedMultiplier, 2);
    EXPECT_FALSE(animator->IsInTransition(0));

    Frames(6);  // back in Idle, which loops: its normalised time keeps growing
    Frames(15);
    EXPECT_TRUE(Current().IsName("WeaponBase.Idle"));
    EXPECT_NEAR(Current().normalizedTime, 1.55, 1e-4);
}

TEST_F(WeaponAnimatorTest, TriggersStayPendingUntilATransitionTakesThem) {
    Frame();
    animator->SetTrigger("Reload");
    EXPECT_TRUE(animator->IsTriggerPending("Reload"));
    Frame();  // any state -> Reload takes it
    EXPECT_FALSE(animator->IsTriggerPending("Reload"));
    EXPECT_TRUE(Current().IsName("Reload"));

    // Reload may not restart itself: the trigger waits, and is taken again as soon as the
    // animator is back in Idle, at the start of the state.
    animator->SetTrigger("Reload");
    Frames(5);
    EXPECT_TRUE(animator->IsTriggerPending("Reload"));
    const Notes notes = Frames(5);  // Reload's 1 s ends in the fourth frame
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Reload.Enter 0.00"), 1);
    EXPECT_FALSE(animator->IsTriggerPending("Reload"));
    EXPECT_TRUE(Current().IsName("Reload"));

    // A reset trigger is never taken.
    Frames(11);
    EXPECT_TRUE(Current().IsName("Idle"));
    animator->SetTrigger("Shoot");
    animator->ResetTrigger("Shoot");
    Frames(3);
    EXPECT_TRUE(Current().IsName("Idle"));
}

TEST_F(WeaponAnimatorTest, TheLastCartridgeLeadsFromShootToReload) {
    Frame();
    animator->SetInteger("AmmoLeft", 0);
    animator->SetTrigger("Shoot");
    Frames(2);
    const Notes notes = Frame();  // Shoot ends 0.05 s into this frame
    EXPECT_EQ(notes[1], "Shoot.Exit 1.00");
    EXPECT_EQ(notes[2], "Reload.Enter 0.00");
    EXPECT_TRUE(Current().IsName("WeaponBase.Reload"));
    EXPECT_NEAR(Current().normalizedTime, 0.05, 1e-5);
}

TEST_F(WeaponAnimatorTest, PlayJumpsAtTheNextUpdateAndSkipsTheEventsItJumpsOver) {
    struct Case {
        const char* name;
        float normalizedTime;
        Notes notes;  // the state changes and events of the first frame after the jump
    };
    const Case cases[] = {
        {"from the start the event at 0 fires",
         0.0f,
         {"Idle.Exit 0.10", "Shoot.Enter 0.00", "event ShowShootEfect(0.25)"}},
        {"from halfway the event at 0.3 s is still ahead",
         0.5f,
         {"Idle.Exit 0.10", "Shoot.Enter 0.50", "event MidShoot"}},
        {"from 0.7 the events before 0.35 s stay silent", 0.7f, {"Idle.Exit 0.10", "Shoot.Enter 0.70"}},
        // Landing on the exit point leaves at once; the end event is not played over.
        {"at the end the state is left at once",
         1.0f,
         {"Idle.Exit 0.10", "Shoot.Enter 1.00", "Shoot.Exit 1.00", "Bolt.Enter 0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->Rebind();
        animator->SetFloat("ShootSpeed", 1);  // Shoot plays its 0.5 s clip in 0.5 s
        Frame();
        animator->Play(Animator::StringToHash("WeaponBase.Shoot"), 0, c.normalizedTime);
        EXPECT_TRUE(Current().IsName("Idle")) << "a jump waits for the next update";
        Notes changes;
        for (const std::string& note : Frame()) {
            const bool frameLine = note[0] == 'F';
            const bool updateLine = note.find(".Update ") != std::string::npos;
            if (!frameLine && !updateLine && note != "invoked ShootState") changes.push_back(note);
        }
        EXPECT_EQ(changes, c.notes);
    }
}

TEST_F(WeaponAnimatorTest, PlayOfThePlayingStateKeepsItsTimeUnlessATimeIsGiven) {
    Frames(3);
    animator->Play("Idle");
    Frame();
    EXPECT_NEAR(Current().normalizedTime, 0.4, 1e-5);
    animator->Play("Idle", 0, 0.0f);
    const Notes notes = Frame();
    EXPECT_EQ(notes[1], "Idle.Exit 0.40");
    EXPECT_EQ(notes[2], "Idle.Enter 0.00");
    EXPECT_NEAR(Current().normalizedTime, 0.1, 1e-5);
}

TEST_F(WeaponAnimatorTest, RebindReturnsToTheDefaultStateAndValues) {
    Frame();
    animator->SetInteger("AmmoLeft", 1);
    animator->SetFloat("ShootSpeed", 1);
    animator->SetTrigger("Shoot");
    Frame();
    animator->SetTrigger("Reload");
    animator->Rebind();
    EXPECT_TRUE(Current().IsName("Idle"));
    EXPECT_FLOAT_EQ(Current().normalizedTime, 0);
    EXPECT_EQ(animator->GetInteger("AmmoLeft"), 5);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), 2);
    EXPECT_FALSE(animator->IsTriggerPending("Reload"));
    // No exit for the state left behind; the machine is entered again.
    EXPECT_EQ(Frame(), (Notes{"F3.Update", "invoked ShootState", "Machine.Enter", "Idle.Enter 0.00",
                              "Idle.Update 0.10", "F3.Late"}));
}

TEST_F(WeaponAnimatorTest, SpeedScalesTheWholeAnimatorAndZeroFreezesIt) {
    Frame();
    animator->SetSpeed(0);
    Frames(5);
    EXPECT_NEAR(Current().normalizedTime, 0.1, 1e-6);
    animator->SetSpeed(0.5f);
    Frames(2);
    EXPECT_NEAR(Current().normalizedTime, 0.2, 1e-6);
}

}  // namespace
}  // namespace animtest
