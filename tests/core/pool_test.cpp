// The object pool against a scene template, and the capped queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/base_pool.h"
#include "game/core/limited_concurrent_queue.h"
#include "game/loading/asset_gpu_loader.h"

namespace {

// Bare component for the pool to copy. Its serial stays 0 on copies of the scene model and is
// numbered only by the path template further down, which tells one build from the next.
class Cloud final : public engine::Component {
public:
    int serial = 0;
};

// Fixes the item type so that the pool can be added to an object as a component; all its behaviour
// comes from BasePool.
class CloudPool final : public BasePool<Cloud> {};

// The loader instance and the template registrations outlive a single test, so the fixture resets
// the loader on both sides and drops the registrations at the end. Without that, a render count or
// a registered path could leak into the next test.
class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        AssetGPULoader::ResetForTesting();
        engine::GameObject& model = engine::GameObject::Create("Cloud");
        model.AddComponent<Cloud>();
        model.SetActive(false);
        templateObject = model;
    }
    // A destructor body runs before the members are destroyed, so the engine still exists while
    // the loader is reset and the registrations are cleared.
    ~PoolTest() override {
        AssetGPULoader::ResetForTesting();
        engine::Resources::ClearRegistrations();
    }

    // The fields are set after the component is added but before a frame runs. That order works
    // because auto-loading waits for the first frame, so by then the pool sees its template, count
    // and flag.
    CloudPool& MakePool(int poolCount, bool autoLoad) {
        CloudPool& pool = engine::GameObject::Create("Pool").AddComponent<CloudPool>();
        pool.template_ = templateObject;
        pool.poolCount = poolCount;
        pool.autoLoad = autoLoad;
        return pool;
    }

    // Declared before the template reference, so it is constructed first and destroyed last. Both
    // members are ready when the constructor body creates the model.
    engine::Engine engine;
    engine::Ref<engine::GameObject> templateObject;
};

TEST_F(PoolTest, AutoLoadFillsThePoolWithInactiveRenderedCopiesWhenItStarts) {
    CloudPool& pool = MakePool(3, true);
    EXPECT_TRUE(pool.pooledObjects.empty());  // not before its first frame
    engine.RunFrame();
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (const engine::Ref<Cloud>& cloud : pool.pooledObjects) {
        ASSERT_TRUE(cloud);
        EXPECT_FALSE(cloud->gameObject().activeSelf());
        EXPECT_EQ(cloud->transform().parent(), &pool.transform());
    }
    // One render is requested for each copy, so three copies give three requests; the loader was
    // reset in the fixture, so the count starts from nothing.
    EXPECT_EQ(AssetGPULoader::Instance().activeCamera->RequestedRenderCount(), 3);
    EXPECT_EQ(AssetGPULoader::Instance().activeCamera->targetTexture, nullptr);  // detached after each render
}

TEST_F(PoolTest, WithoutAutoLoadThePoolStaysEmptyUntilAsked) {
    CloudPool& pool = MakePool(3, false);
    engine.RunFrame();
    EXPECT_TRUE(pool.pooledObjects.empty());
    // The number comes from the argument and not from poolCount: asking for 2 gives 2, although
    // the pool was set up for 3.
    pool.Load(2);
    EXPECT_EQ(pool.pooledObjects.size(), 2u);
}

TEST_F(PoolTest, PopMakesACopyWhenEmptyAndTheCopyIsNotKept) {
    CloudPool& pool = MakePool(0, false);
    // With nothing stored, Pop makes a copy and hands it straight out. The caller gets an inactive
    // child of the pool that the list does not hold, so it returns to the list only through Push.
    Cloud* cloud = pool.Pop();
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(pool.pooledObjects.empty());
    EXPECT_FALSE(cloud->gameObject().activeSelf());  // as it lay in the pool
    EXPECT_EQ(cloud->transform().parent(), &pool.transform());
}

TEST_F(PoolTest, TwoPopsOnAPoolOfOneGiveTheCopyThenANewOne) {
    CloudPool& pool = MakePool(0, false);
    pool.Load(1);
    // Read before popping, since Pop takes the entry out of the list and the pointer could not be
    // fetched from there afterwards.
    Cloud* first = pool.pooledObjects.front().Get();
    EXPECT_EQ(pool.Pop(), first);
    Cloud* second = pool.Pop();
    ASSERT_NE(second, nullptr);
    // The first copy is still alive here, so a different address really means a different object
    // and not reused memory.
    EXPECT_NE(second, first);
}

// The list goes from a, b to b and a new copy once the destroyed a is dropped; Pop then takes b
// and one entry is left. In numbers: 2 - 1 dropped + 1 made - 1 popped = 1. The second half
// repeats this with a single entry, where the replacement is itself the front and leaves the list
// empty.
TEST_F(PoolTest, ADestroyedEntryIsDroppedAndTheNextFrontEntryComesOutUntested) {
    CloudPool& pool = MakePool(0, false);
    pool.Load(2);
    engine::Ref<Cloud> a = pool.pooledObjects[0];
    engine::Ref<Cloud> b = pool.pooledObjects[1];
    engine::Destroy(a->gameObject());  // outside a frame: at once
    EXPECT_EQ(pool.Pop(), b.Get());
    EXPECT_EQ(pool.pooledObjects.size(), 1u);  // the copy made for the lost entry waits

    engine::Destroy(pool.pooledObjects[0]->gameObject());
    Cloud* fresh = pool.Pop();
    ASSERT_NE(fresh, nullptr);  // the only entry left is the new copy
    EXPECT_TRUE(pool.pooledObjects.empty());
}

TEST_F(PoolTest, PushPutsTheItemBackAtTheEndWithoutDeactivatingIt) {
    CloudPool& pool = MakePool(0, false);
    pool.Load(1);
    Cloud* taken = pool.Pop();
    // Detaching and activating the item makes both effects of Push visible: the parent must come
    // back, while the active state must stay as the caller left it.
    taken->transform().SetParent(nullptr);
    taken->gameObject().SetActive(true);
    // Puts another copy in the list first, so that the end and the front are different places when
    // the item is pushed.
    pool.Load(1);

    pool.Push(*taken);
    EXPECT_EQ(taken->transform().parent(), &pool.transform());
    EXPECT_TRUE(taken->gameObject().activeSelf());
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    EXPECT_EQ(pool.pooledObjects.back(), taken);
}

TEST_F(PoolTest, APoolWithoutTemplateMakesNothingAndCannotPop) {
    CloudPool& pool = MakePool(2, true);
    // Cleared before the first frame, so auto-load runs with a count of 2 and no template and adds
    // nothing. Loading passes over a missing template quietly, whereas Pop throws because it has
    // no item to return.
    pool.template_ = {};
    engine.RunFrame();
    EXPECT_TRUE(pool.pooledObjects.empty());
    EXPECT_THROW((void)pool.Pop(), std::logic_error);

    pool.template_ = templateObject;
    // Destroying outside a frame takes effect at once, so the reference no longer leads to a live
    // object when Load looks at it.
    engine::Destroy(*templateObject);  // a destroyed scene template counts as none
    pool.Load(1);
    EXPECT_TRUE(pool.pooledObjects.empty());
}

TEST_F(PoolTest, ATemplateByPathIsBuiltForEachCopy) {
    int built = 0;
    // The builder keeps a reference to the local counter, so it must not run once the test body
    // has ended; the fixture destructor removes the registration.
    engine::Resources::RegisterTemplate("Clouds/HitCloud", [&built](engine::GameObject& root) {
        root.AddComponent<Cloud>().serial = ++built;
    });
    CloudPool& pool = MakePool(0, false);
    pool.template_ = engine::Resources::LoadTemplate("Clouds/HitCloud");
    pool.Load(2);
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    // Serials 1 and 2 show that the builder ran once for each copy. Cloning one built object would
    // give both the same serial.
    EXPECT_EQ(pool.pooledObjects[0]->serial, 1);
    EXPECT_EQ(pool.pooledObjects[1]->serial, 2);
}

TEST(LimitedConcurrentQueue, HoldsAtMostSizeItemsOldestFirst) {
    struct Case {
        const char* name;
        int size;
        int added;
        std::vector<int> kept;
    };
    // Adding 1 to 11 with a cap of 10 pushes out only the 1. With a cap of 0 or below, each added
    // item goes again at once, so the queue stays empty and does not throw.
    const Case cases[] = {{"eleven into ten keep the last ten", 10, 11, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          {"below the cap nothing goes", 10, 3, {1, 2, 3}},
                          {"size 0 keeps nothing", 0, 4, {}},
                          {"a negative size keeps nothing", -2, 2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LimitedConcurrentQueue<int> queue(c.size);
        for (int i = 1; i <= c.added; ++i) queue.Enqueue(i);
        EXPECT_EQ(queue.ToArray(), c.kept);
        EXPECT_EQ(queue.Count(), static_cast<int>(c.kept.size()));
    }
}

TEST(LimitedConcurrentQueue, LoweringTheSizeTrimsOnlyAtTheNextEnqueue) {
    // As a queue read back with more results than its stored Size.
    LimitedConcurrentQueue<bool> results(100);
    for (int i = 0; i < 12; ++i) results.Enqueue(i % 3 == 0);
    // Changing the size alone removes nothing. The next enqueue makes 13 items and drops the three
    // oldest to reach 10. The multiples of three still held are 3, 6 and 9, which puts true at
    // positions 0, 3 and 6.
    results.SetSize(10);
    EXPECT_EQ(results.Count(), 12);
    results.Enqueue(false);
    // Items 0 to 2 went; 3 to 11 and the new one remain, oldest first.
    EXPECT_EQ(results.ToArray(),
              (std::vector<bool>{true, false, false, true, false, false, true, false, false, false}));
    // Starts as false so that the true checked below can only have come from the peek.
    bool oldest = false;
    ASSERT_TRUE(results.TryPeek(oldest));
    EXPECT_TRUE(oldest);
}

TEST(LimitedConcurrentQueue, TryDequeueOnAnEmptyQueueGivesTheDefault) {
    LimitedConcurrentQueue<int> queue(2);
    // Starts at 7 to show that a failed dequeue also writes to the out parameter, leaving 0 and
    // not the old value.
    int taken = 7;
    EXPECT_FALSE(queue.TryDequeue(taken));
    EXPECT_EQ(taken, 0);
    queue.Enqueue(5);
    queue.Enqueue(6);
    EXPECT_TRUE(queue.TryDequeue(taken));
    EXPECT_EQ(taken, 5);
    EXPECT_EQ(queue.ToArray(), std::vector<int>{6});
}

TEST(LimitedConcurrentQueue, DequeueAndPeekTakeTheOldestAndRefuseAnEmptyQueue) {
    LimitedConcurrentQueue<int> queue(3);
    EXPECT_THROW((void)queue.Dequeue(), std::out_of_range);
    EXPECT_THROW((void)queue.Peek(), std::out_of_range);
    // The fourth item pushes out the 1, so reading starts at 2.
    for (int i = 1; i <= 4; ++i) queue.Enqueue(i);
    EXPECT_EQ(queue.Peek(), 2);
    EXPECT_EQ(queue.Count(), 3) << "a peek leaves the item";
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 3);
    EXPECT_EQ(queue.Peek(), 4);
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_THROW((void)queue.Dequeue(), std::out_of_range);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(LimitedConcurrentQueue, AQueueReadBackKeepsItsItemsBeyondTheCapUntilTheNextEnqueue) {
    // This constructor takes the items as given: four stay under a size of 2, since trimming
    // belongs to Enqueue.
    LimitedConcurrentQueue<bool> results(2, {true, false, false, true});
    std::vector<bool> walked;
    for (const bool result : results) walked.push_back(result);
    EXPECT_EQ(walked, (std::vector<bool>{true, false, false, true})) << "enumeration is oldest first";
    // The fifth item brings the trim: three go, leaving the last stored true and the new true.
    results.Enqueue(true);
    EXPECT_EQ(results.ToArray(), (std::vector<bool>{true, true}));

    LimitedConcurrentQueue<bool> replaced(10);
    replaced.Enqueue(false);
    // Assignment replaces the cap along with the items: the size becomes 2 instead of 10 and the
    // earlier false is gone.
    replaced = std::move(results);
    EXPECT_EQ(replaced.Size(), 2);
    EXPECT_EQ(replaced.ToArray(), (std::vector<bool>{true, true}));
}

}  // namespace
