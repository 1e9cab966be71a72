/*
 * Pins down how events answer waits: singly, through WaitAny and WaitAll, and across threads. The
 * table-driven tests build fresh handles for a case, run the wait with a time-out of zero so that
 * it answers at once, and then probe the handles to see which signals were taken. That probe takes
 * auto-reset signals itself, so it has to come last. The threaded tests wait with a long limit and
 * check who was released, which makes a lost wake-up a failed expectation and not a hang.
 */
#include "engine/threads/wait_handle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/threads/event_wait_handle.h"

namespace engine {
namespace {

constexpr int kGenerousWaitMs = 30000;  // only ever reached when the code under test is broken

// Handles from a code string: 'M'/'m' manual set/unset, 'A'/'a' auto set/unset.
struct HandleSet {
    // The handle at index i comes from character i, so an index answered by WaitAny can be read
    // straight off the string. A letter outside the four makes an unset manual event.
    explicit HandleSet(const std::string& kinds) {
        for (const char kind : kinds) {
            const bool isSet = kind == 'M' || kind == 'A';
            const auto mode =
                (kind == 'A' || kind == 'a') ? EventResetMode::AutoReset : EventResetMode::ManualReset;
            owned.push_back(std::make_unique<EventWaitHandle>(isSet, mode));
            handles.push_back(owned.back().get());
        }
    }
    // '1' per handle still signalled; taking the signals does not matter any more.
    [[nodiscard]] std::string States() const {
        // WaitOne(0) takes the signal of an auto-reset event, so a second call would show '0'
        // where the first showed '1' for it. Call it once, after the wait under test.
        std::string states;
        for (WaitHandle* handle : handles) states += handle->WaitOne(0) ? '1' : '0';
        return states;
    }
    // Keeps the events alive for the raw pointers in handles. Each event sits in its own heap
    // block, so those pointers stay good when this vector grows.
    std::vector<std::unique_ptr<EventWaitHandle>> owned;
    std::vector<WaitHandle*> handles;
};

// Polls a counter that other threads raise; false when it never got there.
bool Reaches(const std::atomic<int>& counter, int value) {
    // A steady clock keeps the deadline unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGenerousWaitMs);
    // A counter that has gone past the value also ends the loop, so a true answer means "at
    // least", and callers must check for overshoot themselves.
    while (counter.load() < value) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WaitHandle, EventsFollowTheirResetMode) {
    // ops: 'S' Set, 'R' Reset, 'W' WaitOne(0), whose answers are listed in order.
    struct Case {
        const char* name;
        EventResetMode mode;
        bool initiallySet;
        const char* ops;
        const char* answers;
    };
    const Case cases[] = {
        {"manual starts unsignalled", EventResetMode::ManualReset, false, "W", "0"},
        {"manual stays set across waits", EventResetMode::ManualReset, false, "SWW", "11"},
        {"manual reset unsignals", EventResetMode::ManualReset, true, "WRW", "10"},
        {"auto set is taken by the first wait", EventResetMode::AutoReset, false, "SWW", "10"},
        {"auto created signalled", EventResetMode::AutoReset, true, "WW", "10"},
        {"auto sets do not add up", EventResetMode::AutoReset, false, "SSWW", "10"},
        {"auto reset before any wait", EventResetMode::AutoReset, false, "SRW", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventWaitHandle event(c.initiallySet, c.mode);
        std::string answers;
        // For "SSWW" on an auto event the two sets leave a single signal: the first W takes it and
        // adds '1', the second finds nothing and adds '0', giving "10".
        for (const char* op = c.ops; *op != '\0'; ++op) {
            if (*op == 'S') event.Set();
            if (*op == 'R') event.Reset();
            if (*op == 'W') answers += event.WaitOne(0) ? '1' : '0';
        }
        EXPECT_EQ(answers, c.answers);
    }
}

TEST(WaitHandle, WaitAnyAnswersTheLowestSignalledIndexAndTakesOnlyIt) {
    struct Case {
        const char* name;
        const char* kinds;
        int index;
        const char* statesAfter;
    };
    // In "mAMA" index 0 is unset and index 1 is the first signalled one. WaitAny takes that auto
    // signal, so the probe afterwards reads 0, 0, 1, 1. The signals at 2 and 3 would be missing if
    // the wait had taken more than its answer.
    const Case cases[] = {
        {"none signalled times out", "mam", WaitHandle::kWaitTimeout, "000"},
        {"the only signalled handle", "maMa", 2, "0010"},
        {"lowest index wins, later ones untouched", "mAMA", 1, "0011"},
        {"a manual answer stays signalled", "Ma", 0, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HandleSet set(c.kinds);
        EXPECT_EQ(WaitHandle::WaitAny(set.handles, 0), c.index);
        EXPECT_EQ(set.States(), c.statesAfter);
    }
}

TEST(WaitHandle, WaitAllTakesEveryHandleAtOnceOrNone) {
    struct Case {
        const char* name;
        const char* kinds;
        bool answer;
        const char* statesAfter;
    };
    // A failed wait shows its restraint in the auto handles: "MAa" must still read "110", since
    // taking the A before finding the a unset would leave "100".
    const Case cases[] = {
        {"all signalled takes the auto ones", "MAA", true, "100"},
        {"one unsignalled takes nothing", "MAa", false, "110"},
        {"only the unsignalled manual one missing", "AAm", false, "110"},
        {"no handles is true at once", "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HandleSet set(c.kinds);
        EXPECT_EQ(WaitHandle::WaitAll(set.handles, 0), c.answer);
        EXPECT_EQ(set.States(), c.statesAfter);
    }
}

// How long a timed wait lasts is timed_wait_bench's to show: a test on a busy
// machine can only tell what the wait answered.
TEST(WaitHandle, TimedWaitsOnAnUnsignalledHandleAnswerTimeOutAndTakeNoSignal) {
    constexpr int kTimeoutMs = 60;
    // Only the WaitAll case includes this event, but it is checked after each case.
    AutoResetEvent set(true);  // a wait that is answered takes its signal
    ManualResetEvent unset(false);
    struct Case {
        const char* name;
        std::function<bool()> timesOut;
    };
    const Case cases[] = {
        {"WaitOne", [&] { return !unset.WaitOne(kTimeoutMs); }},
        {"WaitAll with one unsignalled",
         [&] {
             return !WaitHandle::WaitAll({&set, &unset}, kTimeoutMs);
         }},
        {"WaitAny of unsignalled",
         [&] { return WaitHandle::WaitAny({&unset}, kTimeoutMs) == WaitHandle::kWaitTimeout; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.timesOut());
        EXPECT_FALSE(unset.WaitOne(0));
        EXPECT_TRUE(set.WaitOne(0)) << "a wait that timed out took no signal";
        // The probe above has just taken the signal, so it is put back for the next case.
        set.Set();
    }
}

TEST(WaitHandle, SetFromAnotherThreadWakesAWaitForAny) {
    // The shape of a blocking queue: an auto-reset item signal and a manual shutdown signal.
    AutoResetEvent item(false);
    ManualResetEvent shutdown(false);
    // Tells the main thread that the consumer is running. The consumer may still be just short of
    // WaitAny when shutdown is set; the manual event stays set, so the answer is the same either
    // way.
    ManualResetEvent waiting(false);
    int answer = -1;
    std::thread consumer([&] {
        waiting.Set();
        answer = WaitHandle::WaitAny({&item, &shutdown}, kGenerousWaitMs);
    });
    ASSERT_TRUE(waiting.WaitOne(kGenerousWaitMs));
    shutdown.Set();
    // The join also makes the plain int answer readable here without a lock or an atomic.
    consumer.join();
    // Index 1 is shutdown, as item at index 0 was never set.
    EXPECT_EQ(answer, 1);
}

TEST(WaitHandle, AutoResetReleasesOneWaiterPerSetAndManualReleasesAll) {
    constexpr int kWaiters = 4;
    struct Case {
        const char* name;
        EventResetMode mode;
        int sets;
    };
    const Case cases[] = {{"auto: one Set per waiter", EventResetMode::AutoReset, kWaiters},
                          {"manual: one Set for all", EventResetMode::ManualReset, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventWaitHandle event(false, c.mode);
        std::atomic<int> released{0};
        std::atomic<int> timedOut{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < kWaiters; ++i) {
            // The conditional picks which counter to raise, so each waiter lands in exactly one of
            // them.
            waiters.emplace_back([&] { ++(event.WaitOne(kGenerousWaitMs) ? released : timedOut); });
        }
        // Auto sets do not add up, so the next Set has to hold off until the previous one has
        // released its waiter. Two quick Sets could merge into one signal and leave a waiter
        // behind.
        for (int set = 1; set <= c.sets; ++set) {
            event.Set();
            // Auto: each Set lets exactly one more through; manual: the one Set lets all through.
            EXPECT_TRUE(Reaches(released, c.sets == 1 ? kWaiters : set));
        }
        for (std::thread& waiter : waiters) waiter.join();
        EXPECT_EQ(released.load(), kWaiters);
        EXPECT_EQ(timedOut.load(), 0);
        // Had any Set released two waiters, a later Set would be left over here.
        EXPECT_EQ(event.WaitOne(0), c.mode == EventResetMode::ManualReset);
    }
}

TEST(WaitHandle, SixtyFourHandlesAreTheLimit) {
    // The one signalled handle sits in the last allowed place, index 63, so WaitAny must look at
    // the whole list to find it. The 63 unset ones make WaitAll answer false.
    const HandleSet sixtyFour(std::string(63, 'm') + "M");
    EXPECT_EQ(WaitHandle::WaitAny(sixtyFour.handles, 0), 63);
    EXPECT_FALSE(WaitHandle::WaitAll(sixtyFour.handles, 0));

    const HandleSet allSet(std::string(64, 'M'));
    EXPECT_TRUE(WaitHandle::WaitAll(allSet.handles, 0));
}

TEST(WaitHandle, BadWaitsThrow) {
    // All are signalled, so a wait that let 65 handles through would return an answer and fail the
    // EXPECT_THROW.
    const HandleSet sixtyFive(std::string(65, 'M'));
    ManualResetEvent event(true);
    struct Case {
        const char* name;
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"65 handles for all", [&] { (void)WaitHandle::WaitAll(sixtyFive.handles, 0); }},
        {"65 handles for any", [&] { (void)WaitHandle::WaitAny(sixtyFive.handles, 0); }},
        {"null handle",
         [&] {
             (void)WaitHandle::WaitAny({&event, nullptr}, 0);
         }},
        {"repeated handle in a wait for all",
         [&] {
             (void)WaitHandle::WaitAll({&event, &event}, 0);
         }},
        {"wait for any of nothing", [] { (void)WaitHandle::WaitAny(std::span<WaitHandle* const>{}, 0); }},
        {"time-out below -1", [&] { (void)event.WaitOne(-2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.wait(), std::invalid_argument);
    }
    EXPECT_TRUE(event.WaitOne(0)) << "a rejected wait must not take the signal";
}

}  // namespace
}  // namespace engine
