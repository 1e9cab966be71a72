/*
 * Simulates the ads SDK: it stores scripted outcomes, logs calls and runs callbacks on a thread of
 * its own. Tests set fills and shows, which are then looked up by ad unit, with a default as the
 * last resort. Callbacks enter through RunOnSdkThread, which hands them to a single worker at once
 * or after a number of pumped frames. Settings and the call log share one mutex, which is not held
 * while a callback runs.
 */
#include "engine/sdk/mobile_ads.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/sdk/rewarded_video_ad.h"
#include "engine/sdk/sdk_pump.h"
#include "engine/threads/event_wait_handle.h"
#include "engine/threads/thread_pool.h"

namespace engine {
namespace {

struct AdsState {
    bool initialized = false;
    std::string appId;
    AdFill defaultFill = AdFill::Offline();
    std::map<std::string, AdFill, std::less<>> unitFills;
    std::map<std::string, std::deque<AdFill>, std::less<>> queuedFills;
    AdShow defaultShow = AdShow::Watched();
    std::map<std::string, AdShow, std::less<>> unitShows;
    std::vector<AdCall> calls;
};

std::mutex mutex;
AdsState state;  // guarded by mutex

// Per thread, so it turns true only on the pool's worker, once that has begun its first callback.
thread_local bool onSdkThread = false;
std::atomic<bool> lockstep = false;

// One worker: the SDK's callbacks come one at a time, in the order handed over.
ThreadPool& SdkThread() {
    static ThreadPool pool(1);
    return pool;
}

void HandToSdkThread(std::function<void()> work) {
    auto run = [work = std::move(work)] {
        onSdkThread = true;
        work();
    };
    // A callback that hands over another from the SDK's thread cannot wait for
    // it: that thread runs one callback at a time.
    if (!lockstep || onSdkThread) {
        SdkThread().QueueUserWorkItem(std::move(run));
        return;
    }
    // In lockstep the caller waits until the callback has finished and can rely on its effects on
    // return. The event lives on this stack frame, so leaving before it is signalled would leave
    // the worker a dangling reference.
    ManualResetEvent done(false);
    SdkThread().QueueUserWorkItem(std::move(run), done);
    (void)done.WaitOne();
}

}  // namespace

std::string AdCall::Text() const {
    return placement + " " + adUnitId + " " + operation;
}

void MobileAds::Initialize(std::string appId) {
    // Record locks the same mutex, which is not recursive, so it has to run before the lock below
    // is taken.
    ads_detail::Record({"MobileAds", appId, "Initialize", std::nullopt});
    std::lock_guard lock(mutex);
    state.initialized = true;
    state.appId = std::move(appId);
}

void MobileAds::SetFill(AdFill fill) {
    std::lock_guard lock(mutex);
    state.defaultFill = std::move(fill);
}

void MobileAds::SetFill(std::string adUnitId, AdFill fill) {
    std::lock_guard lock(mutex);
    state.unitFills.insert_or_assign(std::move(adUnitId), std::move(fill));
}

void MobileAds::QueueFills(std::string adUnitId, std::vector<AdFill> fills) {
    std::lock_guard lock(mutex);
    std::deque<AdFill>& queue = state.queuedFills[std::move(adUnitId)];
    // Appends to what is already queued, so two calls line up one after the other.
    for (AdFill& fill : fills) queue.push_back(std::move(fill));
}

void MobileAds::SetShow(AdShow show) {
    std::lock_guard lock(mutex);
    state.defaultShow = std::move(show);
}

void MobileAds::SetShow(std::string adUnitId, AdShow show) {
    std::lock_guard lock(mutex);
    state.unitShows.insert_or_assign(std::move(adUnitId), std::move(show));
}

bool MobileAds::IsInitialized() {
    std::lock_guard lock(mutex);
    return state.initialized;
}

std::string MobileAds::AppId() {
    std::lock_guard lock(mutex);
    return state.appId;
}

std::vector<AdCall> MobileAds::Calls() {
    std::lock_guard lock(mutex);
    return state.calls;
}

std::vector<std::string> MobileAds::CallTexts() {
    std::vector<std::string> texts;
    // Calls() returns a copy, so the texts are built without holding the lock.
    for (const AdCall& call : Calls()) texts.push_back(call.Text());
    return texts;
}

bool MobileAds::IsSdkThread() noexcept {
    return onSdkThread;
}

void MobileAds::FlushCallbacks() {
    if (onSdkThread)
        throw std::logic_error("MobileAds::FlushCallbacks on the SDK's own thread would never end");
    ManualResetEvent done(false);
    // The worker keeps order, so when this empty item is done, all callbacks handed over before it
    // are done too. Work still waiting in the pump for a later frame is not covered.
    SdkThread().QueueUserWorkItem([] {}, done);
    (void)done.WaitOne();
}

void MobileAds::SetLockstep(bool on) {
    lockstep = on;
}

void MobileAds::ResetForTesting() {
    // Flushed first, so callbacks already handed over finish against the old state instead of
    // writing into the new one. The lock is not held here because a callback may need it.
    FlushCallbacks();
    lockstep = false;
    {
        std::lock_guard lock(mutex);
        state = {};
    }
    RewardBasedVideoAd::ResetForTesting();
}

namespace ads_detail {

AdFill NextFill(const std::string& adUnitId) {
    std::lock_guard lock(mutex);
    // Queued fills go first, one per load, then the unit's own fill, then the default. With two
    // queued, the third load falls through. A used-up queue stays in the map, hence the test for
    // empty.
    if (const auto queued = state.queuedFills.find(adUnitId);
        queued != state.queuedFills.end() && !queued->second.empty()) {
        AdFill fill = std::move(queued->second.front());
        queued->second.pop_front();
        return fill;
    }
    const auto unit = state.unitFills.find(adUnitId);
    return unit != state.unitFills.end() ? unit->second : state.defaultFill;
}

AdShow ShowFor(const std::string& adUnitId) {
    std::lock_guard lock(mutex);
    // Shows have no queue, so the same answer is given until SetShow changes it.
    const auto unit = state.unitShows.find(adUnitId);
    return unit != state.unitShows.end() ? unit->second : state.defaultShow;
}

void Record(AdCall call) {
    std::lock_guard lock(mutex);
    state.calls.push_back(std::move(call));
}

void RunOnSdkThread(std::function<void()> work, int delayFrames) {
    // Zero and negative delays both mean now, without going through the pump.
    if (delayFrames <= 0) {
        HandToSdkThread(std::move(work));
        return;
    }
    SdkPump::Install();
    // mutable lets the lambda move work out when it runs; otherwise the function would be copied.
    // The frame delay passes first, and lockstep is consulted only at the hand-over.
    SdkPump::Post([work = std::move(work)]() mutable { HandToSdkThread(std::move(work)); }, delayFrames);
}

}  // namespace ads_detail

}  // namespace engine
