#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace enginetest {
namespace {

using engine::Component;
using engine::GameObject;

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Walker final : public Component {
public:
    void OnFirstFrame() override { Heard().push_back("first " + gameObject().name()); }
    void FrameUpdate() override { Heard().push_back("update " + gameObject().name()); }
};

// What a scene shows of its order: the objects as the world keeps them, with
// their ids counted from the scene's first, and a registry opened before and
// one opened after the build.
struct Seen {
    std::vector<std::string> objects;
    std::vector<int> ids;
    std::vector<std::string> walkers;
    std::vector<std::string> walkersOpenedLate;
    std::string found;
    std::vector<std::string> frames;
};

std::vector<std::string> Names(engine::ComponentRegistry& registry) {
    std::vector<std::string> names;
    registry.ForEach([&](Component& c) { names.push_back(c.gameObject().name()); });
    return names;
}

void Make(const std::string& name, bool withWalker, bool withChild) {
    GameObject& object = GameObject::Create(name);
    if (withWalker) object.AddComponent<Walker>();
    if (withChild) GameObject::Create(name + ".child").transform().SetParent(&object.transform());
}

Seen Look(engine::Engine& engine, int firstId, engine::ComponentRegistry& early) {
    Seen seen;
    engine::World& world = engine.world();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        GameObject* object = world.ObjectAt(i);
        seen.objects.push_back(object->name());
        seen.ids.push_back(object->GetInstanceID() - firstId);
        for (Component* c : object->Components()) seen.ids.push_back(c->GetInstanceID() - firstId);
    }
    seen.walkers = Names(early);
    seen.walkersOpenedLate = Names(world.Overriding(engine::OptionalCallback::FrameUpdate));
    if (Walker* walker = engine::FindObjectOfType<Walker>()) seen.found = walker->gameObject().name();
    Heard().clear();
    engine.RunFrame();
    engine.RunFrame();
    // The first frames differ by design; the other test covers them.
    for (const std::string& line : Heard()) {
        if (line.starts_with("update")) seen.frames.push_back(line);
    }
    return seen;
}

// "late" and "late2" (one with a walker and a child, one bare) are built under
// numbers set aside between "a" and "c": the world then reads as if they had
// been built there, save that their first frame comes when they are built.
TEST(ReservedCreationTest, ALateObjectWalksWhereItWouldHaveBeen) {
    const auto scene = [](bool late) {
        engine::Engine engine;
        engine::World& world = engine.world();
        engine::ComponentRegistry& early = world.ComponentsOf<Walker>();
        const int firstId = engine::Object::IssuedIds();
        Make("a", false, false);
        const auto buildLate = [] {
            Make("late", true, true);
            Make("late2", false, false);
        };
        engine::World::Reservation reservation;
        // "late": the object, its transform, the walker, the child and its
        // transform; "late2": the object and its transform.
        if (late) {
            reservation = world.Reserve({3, 7});
        } else {
            buildLate();
        }
        Make("c", true, true);
        if (late) {
            engine.RunFrame();
            const engine::World::ReservedScope scope(world, reservation);
            buildLate();
            EXPECT_EQ(reservation.next, reservation.end);
            EXPECT_EQ(reservation.ids.next, reservation.ids.end);
        }
        return Look(engine, firstId, early);
    };
    const Seen atOnce = scene(false);
    const Seen later = scene(true);
    EXPECT_EQ(later.objects, atOnce.objects);
    EXPECT_EQ(later.objects, (std::vector<std::string>{"a", "late", "late.child", "late2", "c", "c.child"}));
    EXPECT_EQ(later.walkers, (std::vector<std::string>{"late", "c"}));
    EXPECT_EQ(later.walkersOpenedLate, later.walkers);
    EXPECT_EQ(later.found, "late");
    EXPECT_EQ(later.frames, atOnce.frames);
    EXPECT_EQ(later.frames, (std::vector<std::string>{"update late", "update c", "update late", "update c"}));
    EXPECT_EQ(later.ids, atOnce.ids);
}

TEST(ReservedCreationTest, ALateObjectsFirstFrameComesInTheFrameAfterItIsBuilt) {
    engine::Engine engine;
    engine::World& world = engine.world();
    Make("a", true, false);
    engine::World::Reservation reservation = world.Reserve({1, 3});
    Make("c", true, false);
    engine.RunFrame();
    Heard().clear();
    {
        const engine::World::ReservedScope scope(world, reservation);
        Make("late", true, false);
    }
    engine.RunFrame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first late", "update a", "update late", "update c"}));
}

TEST(ReservedCreationTest, ABlockThatRunsOutOrNestsIsAnError) {
    engine::Engine engine;
    engine::World& world = engine.world();
    engine::World::Reservation tooFewObjects = world.Reserve({1, 10});
    {
        const engine::World::ReservedScope scope(world, tooFewObjects);
        (void)GameObject::Create("one");
        EXPECT_THROW((void)GameObject::Create("two"), std::logic_error);
        engine::World::Reservation other = world.Reserve({1, 1});
        EXPECT_THROW(engine::World::ReservedScope(world, other), std::logic_error);
    }
    engine::World::Reservation tooFewIds = world.Reserve({2, 1});
    {
        const engine::World::ReservedScope scope(world, tooFewIds);
        EXPECT_THROW((void)GameObject::Create("no id"), std::logic_error);
    }
    // Past the scope, creation numbers and ids come from the counters again.
    EXPECT_NO_THROW((void)GameObject::Create("after"));
}

}  // namespace
}  // namespace enginetest
