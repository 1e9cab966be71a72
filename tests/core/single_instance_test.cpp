/*
 * Checks how components that exist once are found, made, recorded and lost again. Jukebox, Holder
 * and Requester are small subclasses of the base classes under test, and their static members let
 * a test look inside a creation. Instance() answers with the recorded object, then with one found
 * in the scene, and otherwise makes one. The kinds differ in what happens next: a made Jukebox
 * hangs under a shared anchor, a Holder dies with its scene, and a Requester is not made again
 * once destroyed. Their records are static and outlast a test, so the fixture resets them before
 * each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/mono_singleton.h"
#include "game/core/persistent_component.h"
#include "game/core/persistent_singleton.h"
#include "game/core/singleton.h"
#include "game/core/time_smoother.h"
#include "tests/core/core_test_support.h"

namespace coretest {

class Jukebox final : public PersistentSingleton<Jukebox> {
public:
    // When the flag is set, this enters Instance() again on the same thread while the outer call
    // is still making the object. The inner call must neither block nor make a second jukebox.
    void OnConstruct() override {
        // As the sound manager does: asks for its own instance while it is made.
        if (askInstanceWhileMade) seenFromInside = Instance();
    }
    // Off by default, so that the other tests create a jukebox without the nested call.
    static inline bool askInstanceWhileMade = false;
    static inline Jukebox* seenFromInside = nullptr;
};

// Adds nothing of its own, so what the tests see is the behaviour of the base class alone.
class Holder final : public Singleton<Holder> {};

namespace drive {
class Requester final : public Vexmo::GoogleDriveAccess::MonoSingleton<Requester> {
public:
    // Counting the calls lets a test tell one creation from none or from two.
    void Init() override { ++inits; }
    static inline int inits = 0;
};
}  // namespace drive

class SingleInstanceTest : public CoreTest {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before every one. Without the
    // resets, a quit or a destruction in one test would make Instance() yield null in the next.
    SingleInstanceTest() {
        Jukebox::ResetForTesting();
        Holder::ResetForTesting();
        drive::Requester::ResetForTesting();
        Jukebox::askInstanceWhileMade = false;
        Jukebox::seenFromInside = nullptr;
        drive::Requester::inits = 0;
        // The template is registered under the full type name, namespace and class joined by a
        // dot. Instance() asks for that name, so a different spelling would count as a missing
        // template.
        engine::Resources::RegisterTemplate("coretest.Jukebox",
                                            [](engine::GameObject& root) { root.AddComponent<Jukebox>(); });
        engine::Resources::RegisterTemplate("coretest.Holder",
                                            [](engine::GameObject& root) { root.AddComponent<Holder>(); });
        // The scenes are empty: loading one serves only to remove whatever does not persist.
        engine::SceneManager::RegisterScene("A", [] {});
        engine::SceneManager::RegisterScene("B", [] {});
    }
};

TEST_F(SingleInstanceTest, AMadePersistentSingletonHangsUnderTheOneAnchorWithItsFullName) {
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "coretest.Jukebox");
    ASSERT_NE(made->transform().parent(), nullptr);
    EXPECT_EQ(made->transform().parent(), &PersistentAnchor::Get());
    // Asking twice must give the same anchor, or each persistent object could end up under a
    // parent of its own.
    EXPECT_EQ(&PersistentAnchor::Get(), &PersistentAnchor::Get());
    EXPECT_EQ(PersistentAnchor::Get().name(), "PersistentAnchor");
    EXPECT_EQ(Jukebox::Instance(), made);

    engine::SceneManager::LoadScene("A");
    EXPECT_EQ(Jukebox::Instance(), made) << "the anchor carries it through scene loads";
    // The two are the anchor and the jukebox, so the scene load neither dropped one nor led to a
    // second copy.
    EXPECT_EQ(LiveObjects(), 2);
}

TEST_F(SingleInstanceTest, ThePlacedInstanceFoundFirstIsRecordedWhereItStands) {
    auto& first = engine::GameObject::Create("first").AddComponent<Jukebox>();
    engine::GameObject::Create("second").AddComponent<Jukebox>();
    // Both jukeboxes are placed and neither is recorded yet. The search settles on the first, and
    // the second is left alive.
    EXPECT_EQ(Jukebox::Instance(), &first);
    EXPECT_EQ(first.transform().parent(), nullptr) << "only a made instance moves under the anchor";
    EXPECT_EQ(LiveObjects(), 2) << "nothing was made";
}

TEST_F(SingleInstanceTest, SetDestroysTheCandidateAndTheNextInstanceFindsTheSurvivor) {
    auto& kept = engine::GameObject::Create("kept").AddComponent<Jukebox>();
    // Puts `kept` on record first, which makes the candidate a rival and not the first to be
    // adopted.
    ASSERT_EQ(Jukebox::Instance(), &kept);
    auto& candidate = engine::GameObject::Create("candidate").AddComponent<Jukebox>();
    // Held as a Ref because the candidate is destroyed inside Set, after which the plain reference
    // must not be touched.
    const engine::Ref<engine::GameObject> candidateObject = candidate.gameObject();

    kept.Set(candidate);
    EXPECT_FALSE(candidateObject) << "destroyed at once outside a frame";
    EXPECT_FALSE(Jukebox::_instance) << "any destruction of the type clears the record";
    // With the record cleared, Instance() has to search the scene again, and `kept` is the only
    // jukebox left there.
    EXPECT_EQ(Jukebox::Instance(), &kept);
}

TEST_F(SingleInstanceTest, SetAdoptsACandidateOrKeepsTheRecordedOneInPlace) {
    auto& placed = engine::GameObject::Create("placed").AddComponent<Jukebox>();
    // Nothing is on record yet, so Set adopts its argument and moves it under the anchor. An
    // instance merely found by Instance() stays where it was placed.
    placed.Set(placed);
    EXPECT_EQ(Jukebox::_instance.Get(), &placed);
    EXPECT_EQ(placed.transform().parent(), &PersistentAnchor::Get());

    // The recorded instance announcing itself again must not destroy itself.
    placed.Set(placed);
    EXPECT_TRUE(placed.IsAlive());
    EXPECT_EQ(Jukebox::Instance(), &placed);
}

TEST_F(SingleInstanceTest, AnInstanceAskingForItselfWhileMadeGetsItselfAndOneObjectIsMade) {
    Jukebox::askInstanceWhileMade = true;
    Jukebox* made = Jukebox::Instance();
    // The pointer seen from inside was stored before the outer call returned, so the object was
    // already on record while it was being made.
    EXPECT_EQ(Jukebox::seenFromInside, made);
    EXPECT_EQ(LiveObjects(), 2) << "the anchor and one jukebox";
}

TEST_F(SingleInstanceTest, AfterTheQuitNotificationInstanceYieldsNoneAndMakesNothing) {
    // Placed but never asked for: the quit still reaches it and marks the type.
    engine::GameObject::Create("placed").AddComponent<Jukebox>();
    engine.Quit();
    EXPECT_TRUE(Jukebox::applicationIsQuitting);
    // During shutdown the answer is null, so code that still runs then has to check it before use.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(SingleInstanceTest, AMissingOrWrongTemplateIsAnErrorThatLeavesTheRecordEmptyAndTheLockFree) {
    // Drops the templates registered by the fixture, so there is nothing to make a jukebox from.
    engine::Resources::ClearRegistrations();
    EXPECT_THROW((void)Jukebox::Instance(), SingleInstanceError);

    // This template exists but adds no jukebox. The copy made from it has to be destroyed again
    // before the error is thrown.
    engine::Resources::RegisterTemplate("coretest.Jukebox", [](engine::GameObject&) {});
    EXPECT_THROW((void)Jukebox::Instance(), SingleInstanceError);
    EXPECT_FALSE(Jukebox::_instance);
    EXPECT_EQ(LiveObjects(), 0) << "the copy without a jukebox is not left behind";

    bool lockedElsewhere = false;
    // Tried from another thread on purpose: a lock that its owner may take again would open for
    // this thread even if the failed calls had left it held.
    std::thread other([&] {
        lockedElsewhere = Jukebox::_lock.try_lock();
        if (lockedElsewhere) Jukebox::_lock.unlock();
    });
    // Joining first makes it certain that the other thread has written its result before it is
    // read.
    other.join();
    EXPECT_TRUE(lockedElsewhere);
}

TEST_F(SingleInstanceTest, ASingletonDiesWithItsSceneAndIsMadeAgain) {
    Holder* first = Holder::Instance();
    ASSERT_NE(first, nullptr);
    // Without a parent it is an ordinary root object of the scene, so the next scene load takes it
    // along.
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(first->gameObject().name(), "coretest.Holder");
    const engine::Ref<Holder> firstHandle = first;

    engine::SceneManager::LoadScene("A");
    // The dead handle is the evidence that the first one is gone. Comparing the addresses of the
    // two would prove nothing, because memory can be reused.
    EXPECT_FALSE(firstHandle);
    Holder* second = Holder::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
}

TEST_F(SingleInstanceTest, APersistentComponentIsAnEmptyObjectUnderTheAnchor) {
    // The fixture registers no template for this type, and none is needed: the object is created
    // empty and given the component.
    Vexmo::TimeSmoother* smoother = Vexmo::TimeSmoother::Instance();
    ASSERT_NE(smoother, nullptr);
    EXPECT_EQ(smoother->gameObject().name(), "Vexmo.TimeSmoother");
    EXPECT_EQ(smoother->transform().parent(), &PersistentAnchor::Get());
    engine::SceneManager::LoadScene("B");
    EXPECT_EQ(Vexmo::TimeSmoother::Instance(), smoother);
}

TEST_F(SingleInstanceTest, AMonoSingletonIsMadeFlaggedAndNeverAgainOnceDestroyed) {
    using drive::Requester;
    // The name is a dot and the bare class name, without the namespace that the template names
    // carry.
    EXPECT_EQ(Requester::GetObjectName(), ".Requester");
    EXPECT_EQ(Requester::GetTag(), "[Requester] ");

    Requester* made = Requester::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), ".Requester");
    EXPECT_EQ(made->gameObject().hideFlags(), 52);
    EXPECT_EQ(Requester::inits, 1);
    engine::SceneManager::LoadScene("A");
    EXPECT_TRUE(Requester::HasInstance()) << "its flags keep it through scene loads";

    engine::DestroyImmediate(made->gameObject());
    EXPECT_FALSE(Requester::HasInstance());
    // Once destroyed, the type stays without an instance until it is reset for testing. Instance()
    // yields null and makes nothing, so the count of Init calls remains at 1.
    EXPECT_EQ(Requester::Instance(), nullptr);
    EXPECT_EQ(LiveObjects(), 0);
    EXPECT_EQ(Requester::inits, 1);
}

TEST_F(SingleInstanceTest, AnObjectWithTheMonoSingletonsNameButWithoutItDoesNotCount) {
    using drive::Requester;
    // Has the right name but no Requester component. Lookup must go by the component, so a second
    // object with the same name is made beside it.
    engine::GameObject& impostor = engine::GameObject::Create(".Requester");
    Requester* made = Requester::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(&made->gameObject(), &impostor);
    EXPECT_EQ(LiveObjects(), 2);
}

}  // namespace coretest
