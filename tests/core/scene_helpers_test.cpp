// The animation followers of the timelines and the small scene-object helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "game/core/animated_scene_object.h"
#include "game/core/animation_event_receiver.h"
#include "game/core/animation_timer.h"
#include "game/core/animator_helper.h"
#include "game/core/destroy_after.h"
#include "game/core/ortho_cam.h"
#include "game/core/scene_object_enabler.h"
#include "game/fx/infra_vision_helper.h"
#include "tests/core/core_test_support.h"

namespace coretest {
namespace {

using Timelines = TimeManager::Timelines;

// Writes down the calls by name it receives.
class Journal final : public engine::Component {
public:
    // Each handler writes down only its own name, so comparing `heard` as a whole shows a missing,
    // repeated or misordered call at once.
    void Enable() { heard.push_back("Enable"); }
    void Disable() { heard.push_back("Disable"); }
    void Open() { heard.push_back("Open"); }
    // Calls by name find their target through this table, so a handler left out here could not be
    // reached that way. The base goes first so that its own entries stay in the table.
    void DeclareMethods(engine::MethodTable& table) const override {
        Component::DeclareMethods(table);
        table.Add("Enable", &Journal::Enable);
        table.Add("Disable", &Journal::Disable);
        table.Add("Open", &Journal::Open);
    }
    std::vector<std::string> heard;
};

// Every test that uses these builders follows one order: an inactive host, then its components and
// their fields, then SetActive(true). The followers join their timeline on activation, so a field
// set later would come too late for that step.
class SceneHelpersTest : public CoreTest {
protected:
    // Looks the manager up on each call and dereferences it without a check. A test that has
    // destroyed the manager must not come through here.
    TimeManager& Time() { return *TimeManager::Instance(); }

    // A clip player holding looping clips of these names, none playing.
    static engine::Animation& Clips(engine::GameObject& host, const std::vector<std::string>& names) {
        auto& clips = host.AddComponent<engine::Animation>();
        // With automatic play off, activating the host starts nothing, so a clip found playing was
        // started by the follower or by the test itself.
        clips.SetPlayAutomatically(false);
        for (const std::string& name : names) {
            // Looping keeps a started clip from running out, so a clip found not playing was
            // stopped. It is added under its own name because the tests look states up by that
            // name.
            clips.AddClip(std::make_shared<engine::AnimationClip>(name, 1.0f, engine::WrapMode::Loop), name);
        }
        return clips;
    }

    // An inactive object, so the test sets the fields before activation, as a scene does.
    static engine::GameObject& Inactive(const char* name) {
        // The object is active for a moment after Create, but it carries no component yet, so
        // nothing is activated early.
        engine::GameObject& made = engine::GameObject::Create(name);
        made.SetActive(false);
        return made;
    }

    // The host must still be inactive, since the fields are filled in only after AddComponent.
    // "Other" serves as the control: the decoration names "Sway" and must leave the second clip
    // alone.
    AnimatedSceneObject& MakeDecoration(engine::GameObject& host) {
        engine::Animation& clips = Clips(host, {"Sway", "Other"});
        auto& decoration = host.AddComponent<AnimatedSceneObject>();
        decoration.anim = clips;
        decoration.clipName = "Sway";
        return decoration;
    }
};

TEST_F(SceneHelpersTest, ADecorationStopsAndPlaysWithTheGlobalTimeline) {
    engine::GameObject& host = Inactive("tree");
    AnimatedSceneObject& tree = MakeDecoration(host);
    host.SetActive(true);
    engine::Animation& clips = *tree.anim;
    EXPECT_FALSE(clips.isPlaying());  // registered without hearing the current scale

    // The first change heard does two things: it starts the named clip and gives it the timeline's
    // scale as its speed.
    Time().SetTimeScale(Timelines::Global, 0.5f);
    EXPECT_TRUE(clips.IsPlaying("Sway"));
    EXPECT_FLOAT_EQ(clips.State("Sway")->speed(), 0.5f);

    // A stop ends the playing altogether, and the start begins it again. An AnimationTimer differs
    // here: it keeps its clip playing at speed 0.
    Time().StopTime(Timelines::Global);
    EXPECT_FALSE(clips.isPlaying());
    Time().StartTime(Timelines::Global);
    EXPECT_TRUE(clips.IsPlaying("Sway"));
    EXPECT_FLOAT_EQ(clips.State("Sway")->speed(), 0.5f);  // the restored scale
    EXPECT_FALSE(clips.IsPlaying("Other"));

    Time().SetTimeScale(Timelines::Enemy, 0.02f);  // another timeline: not heard
    EXPECT_FLOAT_EQ(clips.State("Sway")->speed(), 0.5f);
}

TEST_F(SceneHelpersTest, ADecorationMadeActiveOnASlowedTimelineKeepsItsSpeedUntilTheNextChange) {
    Time().SetTimeScale(Timelines::Global, 0.2f);
    engine::GameObject& host = Inactive("tree");
    AnimatedSceneObject& tree = MakeDecoration(host);
    host.SetActive(true);
    // The test starts the clip itself because joining a timeline starts nothing. The speed is
    // still 1 although the timeline already stands at 0.2.
    tree.anim->Play("Sway");
    EXPECT_FLOAT_EQ(tree.anim->State("Sway")->speed(), 1);
    // The scale does not change here; UpdateTime sends the present 0.2 out again, and that is
    // enough to bring a late follower into line.
    Time().UpdateTime(Timelines::Global);
    EXPECT_FLOAT_EQ(tree.anim->State("Sway")->speed(), 0.2f);
}

TEST_F(SceneHelpersTest, ADecorationFollowsExactlyWhileActiveUnlessTheApplicationQuits) {
    engine::GameObject& host = Inactive("tree");
    AnimatedSceneObject& tree = MakeDecoration(host);
    host.SetActive(true);
    // Activation also enters the decoration in a static list. The size is an ASSERT because the
    // next line indexes the first element.
    ASSERT_EQ(InfraVisionHelper::infravisionObjects.size(), 1u);
    EXPECT_TRUE(InfraVisionHelper::infravisionObjects[0].Is(tree));

    // Switching off leaves both the list and the timeline. The change to 0.5, which starts the
    // clip of an active decoration, therefore starts nothing.
    host.SetActive(false);
    EXPECT_TRUE(InfraVisionHelper::infravisionObjects.empty());
    Time().SetTimeScale(Timelines::Global, 0.5f);
    EXPECT_FALSE(tree.anim->isPlaying());

    host.SetActive(true);
    // Set by hand so that the flag's effect shows without a real quit: the deactivation that
    // follows skips the removal from the list.
    tree.isQuiting = true;  // as the quit notification leaves it
    host.SetActive(false);
    EXPECT_EQ(InfraVisionHelper::infravisionObjects.size(), 1u);  // left in place

    // Destroyed while still registered: no registry calls into it.
    engine::DestroyImmediate(host);
    Time().StopTime(Timelines::Global);
    Time().StartTime(Timelines::Global);
    // The entry outlives its object and reads as null, so code that walks this list has to check
    // each reference before using it.
    EXPECT_FALSE(InfraVisionHelper::infravisionObjects[0].Get());

    // Switching a follower off after its manager is gone makes no new manager.
    engine::GameObject& bush = Inactive("bush");
    MakeDecoration(bush);
    bush.SetActive(true);
    // The order is the point: the bush joins a live manager, the manager dies, and only then does
    // the bush try to leave.
    engine::DestroyImmediate(Time().gameObject());
    bush.SetActive(false);
    // FindObjectOfType only looks, so the check cannot itself bring a manager into being.
    EXPECT_EQ(engine::FindObjectOfType<TimeManager>(), nullptr);
}

TEST_F(SceneHelpersTest, TheQuitLeavesADecorationRegisteredAndNothingCallsItAfterwards) {
    engine::GameObject& host = Inactive("tree");
    AnimatedSceneObject& tree = MakeDecoration(host);
    host.SetActive(true);
    // Taken before the quit, because the plain reference `tree` dangles once everything is
    // destroyed, while a Ref can still be asked.
    engine::Ref<AnimatedSceneObject> handle = tree;

    engine.Quit();  // the quit notification, then everything is destroyed
    EXPECT_FALSE(handle);
    // The list is static and outlasts the objects. One entry remains since the quit notification
    // came before the destruction, and its reference is dead.
    ASSERT_EQ(InfraVisionHelper::infravisionObjects.size(), 1u);
    EXPECT_EQ(InfraVisionHelper::infravisionObjects[0].Get(), nullptr);
}

TEST_F(SceneHelpersTest, AnAnimationTimerSetsOnlyThePlayingClip) {
    engine::GameObject& host = Inactive("raptor");
    engine::Animation& clips = Clips(host, {"Idle", "Run"});
    auto& timer = host.AddComponent<AnimationTimer>();
    timer.timeline = Timelines::Enemy;
    timer.anim = clips;
    host.SetActive(true);

    Time().SetTimeScale(Timelines::Enemy, 0.3f);  // nothing plays: ignored
    EXPECT_FLOAT_EQ(clips.State("Idle")->speed(), 1);
    EXPECT_FLOAT_EQ(clips.State("Run")->speed(), 1);
    EXPECT_EQ(timer.GetCurrentPlayingAnimationClip(), "");

    // From here on one clip plays, and the timer finds it by asking the player rather than by a
    // configured name as a decoration does.
    clips.Play("Run");
    EXPECT_EQ(timer.GetCurrentPlayingAnimationClip(), "Run");
    Time().SetTimeScale(Timelines::Enemy, 0.02f);
    EXPECT_FLOAT_EQ(clips.State("Run")->speed(), 0.02f);
    EXPECT_FLOAT_EQ(clips.State("Idle")->speed(), 1);
    // The stop arrives as a speed of 0 on the playing clip. The start brings back the last scale,
    // 0.02, and not the normal speed of 1.
    Time().StopTime(Timelines::Enemy);
    EXPECT_FLOAT_EQ(clips.State("Run")->speed(), 0);
    EXPECT_TRUE(clips.IsPlaying("Run"));  // held, not stopped
    Time().StartTime(Timelines::Enemy);
    EXPECT_FLOAT_EQ(clips.State("Run")->speed(), 0.02f);
}

TEST_F(SceneHelpersTest, AnAnimatorHelperOverwritesTheAnimatorSpeedWithItsTimelineScale) {
    engine::GameObject& host = Inactive("raptor");
    auto& animator = host.AddComponent<engine::Animator>();
    // A starting speed of 3 tells overwriting from multiplying: with a scale of 0.02 a product
    // would read 0.06, while the test expects exactly the scale.
    animator.SetSpeed(3);
    auto& helper = host.AddComponent<AnimatorHelper>();
    helper.timeline = Timelines::Enemy;
    helper._animator = animator;
    host.SetActive(true);

    Time().SetTimeScale(Timelines::Enemy, 0.02f);
    EXPECT_FLOAT_EQ(animator.speed(), 0.02f);
    Time().StopTime(Timelines::Enemy);
    EXPECT_FLOAT_EQ(animator.speed(), 0);
    Time().StartTime(Timelines::Enemy);
    EXPECT_FLOAT_EQ(animator.speed(), 0.02f);
    // The helper listens to the Enemy timeline alone, so a change of the Global one leaves the
    // animator at 0.02.
    Time().SetTimeScale(Timelines::Global, 0.5f);
    EXPECT_FLOAT_EQ(animator.speed(), 0.02f);

    host.SetActive(false);
    // The new scale differs from the last one heard, so a helper still registered would show up as
    // a speed of 1.
    Time().SetTimeScale(Timelines::Enemy, 1);
    EXPECT_FLOAT_EQ(animator.speed(), 0.02f);  // left the timeline
}

TEST_F(SceneHelpersTest, AnAnimationEventCallsTheScriptInTheNextPassOfDelayedCalls) {
    engine::GameObject& door = engine::GameObject::Create("door");
    auto& journal = door.AddComponent<Journal>();
    engine::GameObject& model = Inactive("model");
    auto clip = std::make_shared<engine::AnimationClip>("Swing", 1.0f);
    // At 0.1 seconds the event calls Raise on the model and hands it the text "Open", which the
    // receiver takes as the name of the method to call on its script.
    clip->AddEvent(0.1f, "Raise", std::string("Open"));
    auto& clips = model.AddComponent<engine::Animation>();
    clips.SetClip(clip);
    // The receiver sits on the object that plays the clip, while the script it calls lives on
    // another object, the door.
    model.AddComponent<AnimationEventReceiver>().script = journal;
    model.SetActive(true);  // plays automatically

    // A quarter second passes the 0.1 mark, yet the journal stays empty: Raise only schedules the
    // call, and the delayed calls of the following frame carry it out.
    engine.RunFrame(0.25f);  // the event fires in this frame's animation
    EXPECT_TRUE(journal.heard.empty());
    engine.RunFrame(0.25f);
    EXPECT_EQ(journal.heard, std::vector<std::string>{"Open"});

    AnimationEventReceiver& loose =
        engine::GameObject::Create("loose").AddComponent<AnimationEventReceiver>();
    loose.Raise("Open");  // no script: nothing to call
    engine.RunFrame(0.25f);
    // The three frames add up to 0.75 seconds, short of the clip's one second, so the event cannot
    // come round again. A second entry could only come from the receiver without a script.
    EXPECT_EQ(journal.heard.size(), 1u);
}

TEST_F(SceneHelpersTest, DestroyAfterWaitsItsSecondsFromItsFirstFrame) {
    engine::GameObject& host = Inactive("smoke");
    host.AddComponent<DestroyAfter>().waitTIme = 1;
    host.SetActive(true);
    // The plain reference `host` must not be used after the object is destroyed; this handle can
    // still be tested then.
    engine::Ref<engine::GameObject> smoke = host;

    engine.RunFrame(0.25f);  // its first frame: the second counts from here
    // These three frames bring the wait to 0.75 of its 1 second, so the object still stands; the
    // next frame reaches 1.0 and removes it. Quarters are exact in binary, so no rounding shifts
    // the frame in which this happens.
    engine.RunFrames(3, 0.25f);
    EXPECT_TRUE(smoke);
    engine.RunFrame(0.25f);
    EXPECT_FALSE(smoke);
}

TEST_F(SceneHelpersTest, AnEnablerTellsTheScriptsObjectWhenItTurnsOnAndOff) {
    engine::GameObject& target = engine::GameObject::Create("target");
    auto& first = target.AddComponent<Journal>();
    auto& second = target.AddComponent<Journal>();

    engine::GameObject& host = Inactive("switch");
    // The field names the second journal, but the calls go to the whole object it belongs to, so
    // the first journal hears them too.
    host.AddComponent<SceneObjectEnabler>().script = second;
    host.SetActive(true);
    host.SetActive(false);
    EXPECT_EQ(first.heard, (std::vector<std::string>{"Enable", "Disable"}));  // every component there
    EXPECT_EQ(second.heard, (std::vector<std::string>{"Enable", "Disable"}));

    engine::GameObject& bare = engine::GameObject::Create("bare");
    // Without a script, turning on and off must pass quietly. The journals still hold their two
    // entries each, which shows that no call strayed to them.
    bare.AddComponent<SceneObjectEnabler>();
    bare.SetActive(false);
    EXPECT_EQ(first.heard.size(), 2u);
}

TEST_F(SceneHelpersTest, TheInterfaceCameraFallsBackToTheMainCamera) {
    // With no camera in the world at all the answer is null, so callers have to be ready for it.
    EXPECT_EQ(OrthoCam::cam(), nullptr);
    engine::GameObject& world = engine::GameObject::Create("world camera");
    world.SetTag("MainCamera");
    auto& mainCamera = world.AddComponent<engine::Camera>();
    // No OrthoCam exists yet, so the camera is found through the "MainCamera" tag of its object.
    EXPECT_EQ(OrthoCam::cam(), &mainCamera);

    engine::GameObject& ui = engine::GameObject::Create("ui camera");
    auto& uiCamera = ui.AddComponent<engine::Camera>();
    ui.AddComponent<OrthoCam>();
    // An OrthoCam beside a camera takes precedence over the tagged one, which is still alive.
    EXPECT_EQ(OrthoCam::cam(), &uiCamera);

    // No frame is running, so the destruction takes effect at once and the next line already sees
    // the fallback.
    engine::Destroy(ui);
    EXPECT_EQ(OrthoCam::cam(), &mainCamera);
}

}  // namespace
}  // namespace coretest
