/*
 * Checks which component callbacks the engine makes, and in what order, as objects are created,
 * switched on and off, reparented, destroyed or left at quit. A test changes objects or runs
 * frames on the fixture's engine, Recorder components append lines to the shared Journal(), and
 * the test compares them with a literal list, so a surplus or missing call fails as surely as a
 * misplaced one. Where setup logs lines of its own, the journal is cleared just before the step
 * under test. Other tests hold Ref handles across a destruction or check lookups and type names.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"

namespace Vexmo {
// Lives outside enginetest so that the type name test has a type from another namespace to print.
class TimeSmoother : public engine::Component {};
}  // namespace Vexmo

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;

// GoogleTest builds a new fixture for each test, so each one starts with an engine of its own.
class LifecycleTest : public ::testing::Test {
protected:
    // The journal is a static that outlives the fixture, so lines of the test before must be
    // dropped here.
    void SetUp() override { Journal().clear(); }
    engine::Engine engine;
};

// Construction and activation happen inside AddComponent; only OnFirstFrame needs a frame.
// Checking just the last line is enough, because logFrames is off and the updates of that frame
// leave no lines.
TEST_F(LifecycleTest, AddingToAnActiveObjectConstructsAndActivatesAtOnce) {
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnConstruct", "r.OnActivated"}));
    engine.RunFrame();
    EXPECT_EQ(Journal().back(), "r.OnFirstFrame");
}

// Adding to an inactive object logs nothing: OnConstruct is owed until the first activation. It is
// paid once, so the second switch to active brings OnActivated alone.
TEST_F(LifecycleTest, AnInactiveObjectConstructsOnItsFirstActivation) {
    GameObject& object = GameObject::Create("a");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnConstruct", "r.OnActivated", "r.OnDeactivated",
                                                   "r.OnActivated"}));
}

// An object counts as active only when its own flag and those of its ancestors are on. Callbacks
// follow changes of that combined state, not of the single flag.
TEST_F(LifecycleTest, ActivityFollowsTheHierarchy) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>("child");
    // Drops the OnConstruct and OnActivated that adding the recorder has just logged.
    Journal().clear();

    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(false);  // already inactive in the hierarchy: no call
    parent.SetActive(true);  // the child stays off by its own flag
    child.SetActive(true);
    // Four SetActive calls give two lines: the parent going off and the child coming back on
    // change the combined state, the two calls between them do not.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDeactivated", "child.OnActivated"}));

    // Moving under an inactive parent switches it off as well.
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    child.transform().SetParent(&off.transform());
    EXPECT_EQ(Journal().back(), "child.OnDeactivated");
}

// The object stays active throughout, so the component's own flag alone drives these calls. A line
// from "second" would break the exact match below.
TEST_F(LifecycleTest, DisablingAComponentDeactivatesOnlyIt) {
    GameObject& object = GameObject::Create("a");
    auto& first = object.AddComponent<Recorder>("first");
    object.AddComponent<Recorder>("second");
    Journal().clear();
    first.SetEnabled(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.OnDeactivated"}));
    EXPECT_FALSE(first.isActiveAndEnabled());
    first.SetEnabled(true);
    EXPECT_EQ(Journal().back(), "first.OnActivated");
}

TEST_F(LifecycleTest, FirstFrameComesOnceBeforeTheFirstUpdate) {
    GameObject& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<Recorder>();
    recorder.logFrames = true;
    recorder.SetEnabled(false);  // switched off before its first frame: it waits
    // A frame of no length still counts as a frame, but adds nothing to the time owed to physics,
    // so the sums below start from zero.
    engine.RunFrame(0);
    recorder.SetEnabled(true);
    Journal().clear();
    // Frames of 0.01 s: the second one owes the first 0.02 s physics step.
    engine.RunFrame(0.01f);
    engine.RunFrame(0.01f);
    // After the first frame 0.01 s is owed, too little for a step; after the second it is 0.02 s,
    // and the step runs ahead of that frame's FrameUpdate. OnFirstFrame does not come again.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnFirstFrame", "r.FrameUpdate", "r.LateFrameUpdate",
                                                   "r.PhysicsStep", "r.FrameUpdate", "r.LateFrameUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestructionWaitsForTheEndOfTheFrame) {
    // Destroys its victim in the middle of a frame and notes what a handle and a lookup say
    // straight afterwards.
    struct Destroyer : engine::Component {
        Ref<GameObject> victim;
        // Both flags start at the opposite of what the test expects, so it also fails if
        // FrameUpdate never gets as far as setting them.
        bool aliveAfterDestroy = false;
        bool foundAfterDestroy = true;
        void FrameUpdate() override {
            if (!victim) return;
            engine::Destroy(*victim);
            aliveAfterDestroy = static_cast<bool>(victim);
            foundAfterDestroy = GameObject::Find("victim") != nullptr;
        }
    };
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Recorder>("victim");
    Ref<GameObject> handle(victim);
    // A handle to the component as well, since it must die together with its object.
    Ref<Recorder> component(victim.GetComponent<Recorder>());
    auto& destroyer = GameObject::Create("destroyer").AddComponent<Destroyer>();
    destroyer.victim = handle;
    Journal().clear();
    engine.RunFrame();
    EXPECT_TRUE(destroyer.aliveAfterDestroy) << "still alive inside the frame";
    EXPECT_FALSE(destroyer.foundAfterDestroy) << "but no longer found by lookups";
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    // OnFirstFrame is heard because the destruction is asked for later in the same frame, from an
    // update. The other two calls come before RunFrame returns.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"victim.OnFirstFrame", "victim.OnDeactivated", "victim.OnRemoved"}));
}

// DestroyImmediate has done its work when it returns, so no frame is run here. The whole subtree
// is deactivated first, parent before child, and only then are the removals reported in the same
// order.
TEST_F(LifecycleTest, DestructionReachesChildrenAndDetaches) {
    GameObject& parent = GameObject::Create("parent");
    parent.AddComponent<Recorder>("parent");
    GameObject& child = GameObject::Create("child");
    child.AddComponent<Recorder>("child");
    child.transform().SetParent(&parent.transform());
    Ref<GameObject> childHandle(child);
    Journal().clear();
    engine::DestroyImmediate(parent);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"parent.OnDeactivated", "child.OnDeactivated",
                                                   "parent.OnRemoved", "child.OnRemoved"}));
}

TEST_F(LifecycleTest, DelayedDestructionCountsScaledSeconds) {
    GameObject& object = GameObject::Create("a");
    Ref<GameObject> handle(object);
    engine.RunFrame();
    engine::Destroy(object, 0.5f);
    // 0.45 s falls short of the 0.5 s delay, and the further 0.1 s below brings the total to 0.55
    // s. Both checks keep 0.05 s away from the deadline, so they do not hang on the exact frame in
    // which it falls.
    engine.RunSeconds(0.45);
    EXPECT_TRUE(handle);
    engine.RunSeconds(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<Recorder>();
    Ref<Recorder> handle(recorder);
    engine::DestroyImmediate(recorder);
    EXPECT_FALSE(handle);
    // The lookup stops finding the component at once, without a frame in between.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(object));
}

TEST_F(LifecycleTest, DeadHandlesTestAsNoneAndRefuseCalls) {
    GameObject& object = GameObject::Create("a");
    Ref<GameObject> handle(object);
    // The transform is a component too, so a handle to it must die with the object.
    Ref<engine::Component> transform(&object.transform());
    engine::DestroyImmediate(object);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(handle.Get(), nullptr);
    // Going through a dead handle throws instead of reading the old object, so a caller that
    // skipped the test above gets a defined error.
    EXPECT_THROW((void)handle->name(), engine::DeadHandleError);
    EXPECT_FALSE(transform);
    engine.RunFrame();  // memory is freed here; the handles still answer
    EXPECT_FALSE(handle);
    // A dead handle compares equal to one that was never set, so equality cannot tell the two
    // apart.
    EXPECT_EQ(handle, Ref<GameObject>());
}

// All OnQuit calls come first, so a component can still reach the others while it handles its own.
// After that each object is deactivated and removed in turn, in creation order.
TEST_F(LifecycleTest, QuitReachesEveryoneBeforeAnythingIsSwitchedOff) {
    GameObject::Create("a").AddComponent<Recorder>("a");
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Recorder>("b");
    Journal().clear();
    engine.Quit();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnQuit", "b.OnQuit", "a.OnDeactivated", "a.OnRemoved",
                                                   "b.OnDeactivated", "b.OnRemoved"}));
    EXPECT_TRUE(engine.HasQuit());
}

// The inactive object was created first, yet neither the type searches nor the search by name
// return it.
TEST_F(LifecycleTest, FindsTheFirstLiveComponentInCreationOrder) {
    GameObject& inactive = GameObject::Create("inactive");
    inactive.AddComponent<Recorder>("inactive");
    inactive.SetActive(false);
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Recorder>("first");
    GameObject::Create("second").AddComponent<Recorder>("second");
    EXPECT_EQ(engine::FindObjectOfType<Recorder>()->label, "first");
    // Three recorders exist at this point; the one on the inactive object is left out of the
    // count.
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 2U);
    EXPECT_EQ(GameObject::Find("inactive"), nullptr);
    engine::DestroyImmediate(first);
    // No frame has run since the destruction, so the search must already pass over the destroyed
    // object.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>()->label, "second");
}

// Builds root/middle/leaf with recorders at both ends and none in the middle, so the label found
// shows which way a search went.
TEST_F(LifecycleTest, LooksUpComponentsAroundAnObject) {
    GameObject& root = GameObject::Create("root");
    GameObject& middle = GameObject::Create("middle");
    GameObject& leaf = GameObject::Create("leaf");
    middle.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&middle.transform());
    leaf.AddComponent<Recorder>("leaf");
    root.AddComponent<Recorder>("root");
    // The upward search begins with the object itself, so the leaf finds its own recorder before
    // the root's.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>()->label, "leaf");
    EXPECT_EQ(middle.GetComponentInParent<Recorder>()->label, "root");
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>()->label, "leaf");
    leaf.SetActive(false);
    // The search downwards skips inactive objects unless its argument is true, as in the next
    // check.
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(true)->label, "leaf");
    // The path is relative: it leaves out the transform that is asked. The full path below starts
    // with a slash and includes the root. Both work although the leaf is inactive.
    EXPECT_EQ(root.transform().Find("middle/leaf"), &leaf.transform());
    EXPECT_EQ(leaf.GetFullPath(), "/root/middle/leaf");
}

TEST_F(LifecycleTest, TypeNamesCarryTheirNamespaceWithDots) {
    auto& smoother = GameObject::Create("s").AddComponent<Vexmo::TimeSmoother>();
    EXPECT_EQ(smoother.TypeName(), "Vexmo.TimeSmoother");
    EXPECT_EQ(smoother.ShortTypeName(), "TimeSmoother");
    EXPECT_EQ(engine::FullTypeNameOf<Recorder>(), "enginetest.Recorder");
    // Only the outer type loses its namespace. Cutting at the last dot of the whole string would
    // leave "Item>", so the dots inside the angle brackets must not count.
    EXPECT_EQ(engine::ShortName("Vexmo.Ads.Holder<Vexmo.Ads.Item>"), "Holder<Vexmo.Ads.Item>");
}

TEST_F(LifecycleTest, TheEngineKnowsWhichOptionalCallbacksATypeOverrides) {
    struct Mover : engine::Component {
        void OnRootMotion() override {}
    };
    struct MoverChild : Mover {};  // inherits the override
    struct Painter : engine::Component {
        void DrawImmediateGui() override {}
    };
    GameObject& object = GameObject::Create("o");
    using engine::OptionalCallback;
    // The answer has to cover overrides from a base class between the type and Component, since
    // MoverChild declares none itself.
    EXPECT_TRUE(object.AddComponent<MoverChild>().Overrides(OptionalCallback::RootMotion));
    const auto& painter = object.AddComponent<Painter>();
    EXPECT_TRUE(painter.Overrides(OptionalCallback::DrawImmediateGui));
    EXPECT_FALSE(painter.Overrides(OptionalCallback::RootMotion));
    EXPECT_FALSE(object.AddComponent<Recorder>().Overrides(OptionalCallback::PostProcessImage));
    // The copy's Painter comes from Instantiate and not from an AddComponent call in this test,
    // and must still report its override.
    EXPECT_TRUE(
        engine::Instantiate(object).GetComponent<Painter>()->Overrides(OptionalCallback::DrawImmediateGui));
}

// The thrower is created before the recorder, so its update fails first; the recorder's line then
// shows that the loop carried on.
TEST_F(LifecycleTest, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void FrameUpdate() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t").AddComponent<Thrower>();
    auto& recorder = GameObject::Create("r").AddComponent<Recorder>();
    recorder.logFrames = true;
    QuietLog log;
    engine.RunFrame();
    // The log line names the callback as well as the exception's text.
    EXPECT_TRUE(log.Contains("FrameUpdate: boom"));
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "r.FrameUpdate"), Journal().end());
}

// Objects of an open build wait, whatever activates them, until the outermost
// build closes; an object whose build has closed takes part in the next at once.
TEST_F(LifecycleTest, ObjectsOfAnOpenBuildWaitForTheOutermostToClose) {
    engine::World& world = engine::CurrentWorld();
    // Its recorder is still unconstructed when the builds open, so its later activation shows both
    // calls.
    GameObject& earlier = GameObject::Create("earlier");
    earlier.SetActive(false);
    earlier.AddComponent<Recorder>("earlier");
    GameObject& holder = GameObject::Create("holder");
    world.BeginBuild();
    GameObject& outer = GameObject::Create("outer");
    outer.AddComponent<Recorder>("outer");
    world.BeginBuild();
    GameObject& inner = GameObject::Create("inner");
    inner.AddComponent<Recorder>("inner");
    inner.transform().SetParent(&holder.transform());  // an active parent
    // Switching an object off and on during the build must not start it early either.
    inner.SetActive(false);
    inner.SetActive(true);
    earlier.SetActive(true);  // made before the builds: no waiting
    world.EndBuild();
    // One build is still open after the inner one closes, so the object made in the inner build
    // keeps waiting.
    EXPECT_FALSE(inner.activeInHierarchy());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"earlier.OnConstruct", "earlier.OnActivated"}));
    world.EndBuild();
    EXPECT_TRUE(outer.activeInHierarchy());
    EXPECT_TRUE(inner.activeInHierarchy());
    // Closing the outermost build brings the waiting objects up in creation order, each
    // constructed and activated before the next.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"earlier.OnConstruct", "earlier.OnActivated", "outer.OnConstruct",
                                        "outer.OnActivated", "inner.OnConstruct", "inner.OnActivated"}));
    // Built and closed: a later build leaves it alone.
    Journal().clear();
    world.BeginBuild();
    inner.SetActive(false);
    inner.SetActive(true);
    world.EndBuild();
    // The toggle took effect inside the open build, and there is no second OnConstruct.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inner.OnDeactivated", "inner.OnActivated"}));
}

}  // namespace
}  // namespace enginetest
