/*
 * Drives BlockingQueue from one thread and from several. Items leave in the order they went in,
 * and a take that finds nothing ends with the item type's empty value. A blocking take is released
 * by an item, a time limit or the shutdown handle, whereas Close makes later operations throw
 * ObjectDisposedException. The threads hold references to queues and handles on the test's stack,
 * so they are joined before those go out of scope.
 */
#include "game/ads/blocking_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/threads/event_wait_handle.h"

namespace {

TEST(BlockingQueueTest, NonBlockingTakesInOrderAndAnswersEmptyWhenNothingWaits) {
    BlockingQueue<std::string> queue;
    EXPECT_EQ(queue.DequeueNonBlocking(), "");
    queue.Enqueue("a");
    queue.Enqueue("b");
    EXPECT_EQ(queue.DequeueNonBlocking(), "a");
    EXPECT_EQ(queue.DequeueNonBlocking(), "b");
    EXPECT_EQ(queue.DequeueNonBlocking(), "");
    // The queue hands out itself, not a copy, so peers share the same items.
    EXPECT_EQ(&queue.GetForNewPeer(), &queue);
}

TEST(BlockingQueueTest, AnEmptyItemCountsAsNoneAndIsLost) {
    BlockingQueue<std::string> queue;
    queue.Enqueue("");
    queue.Enqueue("kept");
    EXPECT_EQ(queue.Dequeue(0), "kept") << "the empty item is skipped, the wait finds the next";
    BlockingQueue<std::function<void()>> actions;
    actions.Enqueue({});
    // An empty std::function converts to false; calling the result unchecked would throw.
    EXPECT_FALSE(actions.Dequeue(0));
}

TEST(BlockingQueueTest, BlockingDequeueWaitsForAnotherThreadsItem) {
    BlockingQueue<std::string> queue;
    std::thread producer([&queue] {
        // The pause makes it likely that the consumer is already waiting. The result is the same
        // if it is not.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue.Enqueue("late");
    });
    EXPECT_EQ(queue.Dequeue(), "late");
    producer.join();
}

TEST(BlockingQueueTest, TimeOutAndShutdownEndTheWaitWithTheEmptyValue) {
    BlockingQueue<std::string> queue;
    EXPECT_EQ(queue.Dequeue(10), "") << "time limit";

    engine::ManualResetEvent shutdown(false);
    // The handle has to be in place before the closer thread starts, since the endless wait below
    // has no other way to end.
    queue.SetShutdownWaitHandle(shutdown);
    std::thread closer([&shutdown] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        shutdown.Set();
    });
    EXPECT_EQ(queue.Dequeue(), "") << "the replaced shutdown handle ends an endless wait";
    closer.join();
}

TEST(BlockingQueueTest, EveryOperationFailsAfterClose) {
    BlockingQueue<std::string> queue;
    // An item is still waiting when the queue closes, yet the takes below must throw and not hand
    // it out.
    queue.Enqueue("left");
    queue.Close();
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Enqueue", [&] { queue.Enqueue("x"); }},
        {"Dequeue", [&] { (void)queue.Dequeue(); }},
        {"Dequeue with a limit", [&] { (void)queue.Dequeue(5); }},
        {"DequeueNonBlocking", [&] { (void)queue.DequeueNonBlocking(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation();
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining
            // operations are still tried.
            ADD_FAILURE() << "no error";
        } catch (const ObjectDisposedException& e) {
            EXPECT_EQ(e.ObjectName(), "MessageQueue.waitHandle");
            EXPECT_NE(std::string(e.what()).find("MessageQueue.waitHandle"), std::string::npos);
        }
    }
}

// Producers on other threads, a consumer that never blocks: every item comes
// out once, and each producer's items in the order it put them in.
TEST(BlockingQueueTest, ManyProducersKeepTheirOwnOrder) {
    constexpr int kProducers = 4;
    constexpr int kItems = 2000;
    BlockingQueue<std::string> queue;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&queue, p] {
            for (int i = 0; i < kItems; ++i) queue.Enqueue(std::to_string(p) + ":" + std::to_string(i));
        });
    }
    // The number expected next from each producer. After "2:17" has been taken, next[2] is 18, so
    // a lost, doubled or swapped item fails at once.
    std::vector<int> next(kProducers, 0);
    int taken = 0;
    while (taken < kProducers * kItems) {
        const std::string item = queue.DequeueNonBlocking();
        // Real items such as "0:0" are non-empty, so an empty answer just means that the producers
        // are behind; it must not be counted.
        if (item.empty()) continue;
        const auto colon = item.find(':');
        const int p = std::stoi(item.substr(0, colon));
        ASSERT_EQ(std::stoi(item.substr(colon + 1)), next[p]) << "producer " << p;
        ++next[p];
        ++taken;
    }
    for (std::thread& t : producers) t.join();
    // All 4 * 2000 items are accounted for, so anything left over would be a duplicate.
    EXPECT_EQ(queue.DequeueNonBlocking(), "");
}

}  // namespace
