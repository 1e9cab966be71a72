#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"
#include "engine/math/random.h"

namespace enginetest {
namespace {

using engine::Component;
using engine::GameObject;
using engine::OptionalCallback;

std::vector<std::string>& UpdateLog() {
    static std::vector<std::string> log;
    return log;
}

// Two kinds, one derived from the other, so a registry of the base lists both.
class Tracked : public Component {
public:
    explicit Tracked(std::string label = "t") : label(std::move(label)) {}
    void FrameUpdate() override { UpdateLog().push_back(label); }
    std::string label;
};

class TrackedChild final : public Tracked {
public:
    using Tracked::Tracked;
};

class Silent final : public Component {};

// What a registry must hold: the live components of the kind, objects in
// creation order, each object's components in the order they were added.
template <class T>
std::vector<Component*> BruteForce(engine::World& world) {
    std::vector<Component*> found;
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        GameObject* object = world.ObjectAt(i);
        if (!object->IsAlive()) continue;
        for (T* match : object->GetComponents<T>()) found.push_back(match);
    }
    return found;
}

std::vector<Component*> Walk(engine::ComponentRegistry& registry) {
    std::vector<Component*> seen;
    registry.ForEach([&](Component& c) { seen.push_back(&c); });
    return seen;
}

// The order the frame updated the components in, against the running
// components that override the update, in walk order.
std::vector<std::string> ExpectedUpdates(engine::World& world) {
    std::vector<std::string> labels;
    for (Component* c : BruteForce<Tracked>(world)) {
        if (engine::World::IsRunning(*c)) labels.push_back(static_cast<Tracked*>(c)->label);
    }
    return labels;
}

// Random changes of the world, each checked against a walk of every object:
// components added to old objects land among them, copies, destruction now
// and at the end of the frame, deactivation, disabling.
TEST(ComponentRegistryTest, MatchesAWalkOfEveryObjectThroughRandomChanges) {
    engine::Engine engine;
    engine::World& world = engine.world();
    engine::Random::InitState(7);
    std::vector<GameObject*> objects;
    int labels = 0;
    const auto pick = [&]() -> GameObject* {
        std::erase_if(objects, [](GameObject* o) { return !o->IsAlive(); });
        if (objects.empty()) return nullptr;
        return objects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objects.size())))];
    };
    const auto next = [&] { return "c" + std::to_string(labels++); };
    const std::vector<std::function<void()>> changes = {
        [&] { objects.push_back(&GameObject::Create()); },
        [&] {
            if (GameObject* o = pick()) o->AddComponent<Tracked>(next());
        },
        [&] {
            if (GameObject* o = pick()) o->AddComponent<TrackedChild>(next());
        },
        [&] {
            if (GameObject* o = pick()) o->AddComponent<Silent>();
        },
        [&] {
            if (GameObject* o = pick()) engine::DestroyImmediate(*o);
        },
        [&] {
            if (GameObject* o = pick(); o != nullptr && o->GetComponent<Tracked>() != nullptr)
                engine::DestroyImmediate(*o->GetComponent<Tracked>());
        },
        [&] {
            if (GameObject* o = pick()) o->SetActive(!o->activeSelf());
        },
        [&] {
            if (GameObject* o = pick(); o != nullptr && o->GetComponent<Tracked>() != nullptr)
                o->GetComponent<Tracked>()->SetEnabled(!o->GetComponent<Tracked>()->enabled());
        },
        [&] {
            if (GameObject* o = pick()) objects.push_back(&engine::Instantiate(*o));
        },
        [&] {
            GameObject* child = pick();
            GameObject* parent = pick();
            if (child != nullptr && parent != nullptr && child != parent &&
                !parent->transform().IsChildOf(child->transform()))
                child->transform().SetParent(&parent->transform());
        },
    };
    engine::ComponentRegistry& tracked = world.ComponentsOf<Tracked>();
    for (int step = 0; step < 1500; ++step) {
        changes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(changes.size())))]();
        if (step % 50 == 49) {
            // The frame frees the destroyed ones.
            std::erase_if(objects, [](GameObject* o) { return !o->IsAlive(); });
            UpdateLog().clear();
            engine.RunFrame();
            ASSERT_EQ(UpdateLog(), ExpectedUpdates(world)) << "frame after step " << step;
        }
        ASSERT_EQ(Walk(tracked), BruteForce<Tracked>(world)) << "step " << step;
        ASSERT_EQ(Walk(world.ComponentsOf<TrackedChild>()), BruteForce<TrackedChild>(world))
            << "step " << step;
        ASSERT_EQ(tracked.Count(), BruteForce<Tracked>(world).size());
    }
    // A registry made late lists what lives then, in the same order.
    ASSERT_EQ(Walk(world.ComponentsOf<Silent>()), BruteForce<Silent>(world));
}

// A component that changes the world from inside a walk of the registry.
class Meddler final : public Component {
public:
    std::function<void()> act;
};

TEST(ComponentRegistryTest, AWalkSeesTheMembersListedWhenItBegan) {
    struct Case {
        const char* name;
        // Runs when the walk reaches the first member; gets the three members.
        std::function<void(const std::vector<Meddler*>&)> act;
        std::vector<int> seen;  // indexes of the members the walk reached
        size_t countAfter;      // members listed once the walk ended
    };
    const Case cases[] = {
        {"a later member destroyed is skipped",
         [](const std::vector<Meddler*>& m) { engine::DestroyImmediate(*m[2]); },
         {0, 1},
         2},
        {"a later object destroyed is skipped",
         [](const std::vector<Meddler*>& m) { engine::DestroyImmediate(m[1]->gameObject()); },
         {0, 2},
         2},
        {"the walker destroying itself goes on",
         [](const std::vector<Meddler*>& m) { engine::DestroyImmediate(*m[0]); },
         {0, 1, 2},
         2},
        {"one added to an earlier object waits",
         [](const std::vector<Meddler*>& m) { m[0]->gameObject().AddComponent<Meddler>(); },
         {0, 1, 2},
         4},
        {"one on a new object waits",
         [](const std::vector<Meddler*>&) { GameObject::Create("new").AddComponent<Meddler>(); },
         {0, 1, 2},
         4},
        {"one added then destroyed never shows",
         [](const std::vector<Meddler*>&) {
             engine::DestroyImmediate(GameObject::Create("brief").AddComponent<Meddler>());
         },
         {0, 1, 2},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        std::vector<Meddler*> members;
        for (const char* name : {"a", "b", "c"})
            members.push_back(&GameObject::Create(name).AddComponent<Meddler>());
        engine::ComponentRegistry& registry = engine.world().ComponentsOf<Meddler>();
        members[0]->act = [&] { c.act(members); };
        std::vector<int> seen;
        registry.ForEach([&](Component& component) {
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i] == &component) seen.push_back(static_cast<int>(i));
            }
            if (auto act = static_cast<Meddler&>(component).act) act();
        });
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(registry.Count(), c.countAfter);
        EXPECT_EQ(Walk(registry), BruteForce<Meddler>(engine.world()));
    }
}

TEST(ComponentRegistryTest, TheUpdatePassesListOnlyTheTypesThatOverrideThem) {
    engine::Engine engine;
    GameObject& object = GameObject::Create();
    auto& tracked = object.AddComponent<Tracked>();
    object.AddComponent<Silent>();
    auto& child = object.AddComponent<TrackedChild>();
    engine::World& world = engine.world();
    EXPECT_EQ(Walk(world.Overriding(OptionalCallback::FrameUpdate)),
              (std::vector<Component*>{&tracked, &child}));
    EXPECT_TRUE(Walk(world.Overriding(OptionalCallback::LateFrameUpdate)).empty());
    EXPECT_TRUE(Walk(world.Overriding(OptionalCallback::PhysicsStep)).empty());
    // A copy keeps what its original overrides.
    GameObject& copy = engine::Instantiate(object);
    EXPECT_EQ(Walk(world.Overriding(OptionalCallback::FrameUpdate)).size(), 4u);
    engine::DestroyImmediate(copy);
    EXPECT_EQ(Walk(world.Overriding(OptionalCallback::FrameUpdate)),
              (std::vector<Component*>{&tracked, &child}));
}

// Slots of hosts' runs are reused once a host has none; a host whose slot
// went to another must not reach that one's routines.
TEST(ComponentRegistryTest, AReusedRoutineSlotStopsOnlyItsNewHost) {
    engine::Engine engine;
    auto& first = GameObject::Create("first").AddComponent<Silent>();
    auto& second = GameObject::Create("second").AddComponent<Silent>();
    int firstSteps = 0;
    int secondSteps = 0;
    const auto counting = [](int* steps) -> engine::Routine {
        for (;;) {
            ++*steps;
            co_await engine::NextFrame{};
        }
    };
    engine::Routine once = first.StartRoutine(counting(&firstSteps));
    first.StopRoutine(once);
    engine.RunFrame();  // the stopped run is dropped, its slot freed
    engine::Routine kept = second.StartRoutine(counting(&secondSteps));
    first.StopAllRoutines();
    first.StopRoutine("anything");
    engine.RunFrames(2);
    EXPECT_EQ(secondSteps, 3);
    EXPECT_TRUE(engine.routines().IsRunning(kept));
    // And the first host gets a slot of its own again.
    engine::Routine again = first.StartRoutine(counting(&firstSteps));
    engine::DestroyImmediate(second.gameObject());
    engine.RunFrame();
    EXPECT_TRUE(engine.routines().IsRunning(again));
    EXPECT_FALSE(engine.routines().IsRunning(kept));
    EXPECT_EQ(firstSteps, 3);
}

// Components share pooled blocks, so a component made after another was
// freed takes its memory. The frame must still update in walk order: the
// newcomer where its object and its place on it put it, never in the place of
// the one whose block it took, and a handle to the freed one tests as none.
class Labelled final : public Component {
public:
    explicit Labelled(std::string label) : label(std::move(label)) {}
    void FrameUpdate() override {
        UpdateLog().push_back(label);
        if (auto run = std::exchange(act, nullptr)) run();
    }
    std::string label;
    std::function<void()> act;  // once, inside this component's update
};

TEST(ComponentRegistryTest, PooledComponentsUpdateInWalkOrderThroughRemovalAndReuse) {
    struct Parts {
        std::vector<Labelled*> members;  // a, b, c, d, each on its own object
        engine::Ref<Component> removed;  // the one a case destroys
        const void* freedBlock = nullptr;
    };
    struct Case {
        const char* name;
        std::function<void(Parts&)> duringFirstFrame;  // inside a's update
        std::function<void(Parts&)> between;           // after the first frame's end
        std::vector<std::string> firstFrame, secondFrame;
        bool reusesBlock = false;  // a newcomer takes the removed one's memory
    };
    const auto destroyB = [](Parts& p) {
        p.removed = engine::Ref<Component>(*p.members[1]);
        p.freedBlock = p.members[1];
        engine::DestroyImmediate(*p.members[1]);
    };
    const auto addTo = [](GameObject& object, const char* label) { object.AddComponent<Labelled>(label); };
    const Case cases[] = {
        {"one on a new object comes last",
         nullptr,
         [&](Parts&) { addTo(GameObject::Create("e"), "e"); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d", "e"}},
        {"one removed in the middle during the walk is skipped, the rest keep their order",
         destroyB,
         nullptr,
         {"a", "c", "d"},
         {"a", "c", "d"}},
        {"the middle object destroyed at the frame's end updates in that frame",
         [](Parts& p) {
             p.removed = engine::Ref<Component>(*p.members[1]);
             engine::Destroy(p.members[1]->gameObject());
         },
         nullptr,
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"re-added in the freed block on a new object: it comes last",
         destroyB,
         [&](Parts&) { addTo(GameObject::Create("e"), "e"); },
         {"a", "c", "d"},
         {"a", "c", "d", "e"},
         true},
        {"re-added in the freed block on the first object: it follows that object's own",
         destroyB,
         [&](Parts& p) { addTo(p.members[0]->gameObject(), "a2"); },
         {"a", "c", "d"},
         {"a", "a2", "c", "d"},
         true},
        {"re-added during the walk: it waits for the next frame, in its object's place",
         [&](Parts& p) {
             destroyB(p);
             addTo(p.members[0]->gameObject(), "a2");
         },
         nullptr,
         {"a", "c", "d"},
         {"a", "a2", "c", "d"}},
        {"disabled during the walk, enabled again: it keeps its place",
         [](Parts& p) { p.members[1]->SetEnabled(false); },
         [](Parts& p) { p.members[1]->SetEnabled(true); },
         {"a", "c", "d"},
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        Parts parts;
        for (const char* label : {"a", "b", "c", "d"}) {
            parts.members.push_back(&GameObject::Create(label).AddComponent<Labelled>(label));
        }
        engine.RunFrame();  // their first frame
        if (c.duringFirstFrame) parts.members[0]->act = [&] { c.duringFirstFrame(parts); };
        UpdateLog().clear();
        engine.RunFrame();  // its end frees what died in it
        EXPECT_EQ(UpdateLog(), c.firstFrame);
        if (c.between) c.between(parts);
        const std::vector<Component*> listed = BruteForce<Labelled>(engine.world());
        if (c.reusesBlock && engine::kBlocksPooled) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), parts.freedBlock), listed.end());
        }
        UpdateLog().clear();
        engine.RunFrame();
        EXPECT_EQ(UpdateLog(), c.secondFrame);
        EXPECT_EQ(parts.removed.Get(), nullptr);
        EXPECT_EQ(Walk(engine.world().ComponentsOf<Labelled>()), listed);
    }
}

// Kinds no other test lists, so each case is the first to meet its registry.
template <int N>
class FreshKind final : public Tracked {
public:
    using Tracked::Tracked;
};

// Membership of a registry is settled once for each component type and then
// reused, in this world and the next: a type first met by the walk that makes
// the registry, or first met when a component of it is attached to a listed
// world, must come out the same as a walk of every object, and a type that
// does not belong must stay out.
template <class Kind>
void CheckTypeListings(bool registryFirst) {
    for (int worldNumber = 0; worldNumber < 2; ++worldNumber) {
        SCOPED_TRACE(worldNumber == 0 ? "first world" : "second world");
        engine::Engine engine;
        engine::World& world = engine.world();
        GameObject& older = GameObject::Create("older");
        if (registryFirst) (void)world.ComponentsOf<Tracked>();
        older.AddComponent<Silent>();
        older.AddComponent<Kind>("k1");
        GameObject& newer = GameObject::Create("newer");
        newer.AddComponent<Tracked>("t");
        newer.AddComponent<Kind>("k2");
        EXPECT_EQ(Walk(world.ComponentsOf<Tracked>()), BruteForce<Tracked>(world));
        EXPECT_EQ(Walk(world.ComponentsOf<Kind>()), BruteForce<Kind>(world));
        // Attached to the older object after the registries exist: listed
        // among the older object's members, ahead of the newer one's.
        older.AddComponent<Kind>("k3");
        older.AddComponent<Silent>();
        EXPECT_EQ(Walk(world.ComponentsOf<Tracked>()), BruteForce<Tracked>(world));
        EXPECT_EQ(Walk(world.ComponentsOf<Kind>()), BruteForce<Kind>(world));
        EXPECT_EQ(Walk(world.ComponentsOf<Silent>()), BruteForce<Silent>(world));
        EXPECT_EQ(world.ComponentsOf<Kind>().Count(), 3u);
    }
}

TEST(ComponentRegistryTest, ATypesMembershipIsSettledOnceAndHoldsInEveryWorld) {
    struct Case {
        const char* name;
        void (*check)(bool);
        bool registryFirst;
    };
    const Case cases[] = {
        {"a type first met by the walk that makes the registry", &CheckTypeListings<FreshKind<1>>, false},
        {"a type first met when it is attached to a listed world", &CheckTypeListings<FreshKind<2>>, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(c.registryFirst);
    }
}

}  // namespace
}  // namespace enginetest
