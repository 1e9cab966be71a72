#pragma once
// Routines: resumable step functions written as C++20 coroutines. A routine
// object is also its own handle; copies share one state. Stepping it runs
// the body to its next wait, which the scheduler reads from Current().
//
//   engine::Routine Door::Open() {
//       co_await engine::WaitSeconds(0.5f);
//       co_await engine::WaitUntil([this] { return !IsBusy(); });
//       co_await Slide();                 // a nested routine: runs at once
//   }
//
// Waits are expressed with co_await; co_yield of an engine object hands that
// object out (Current() holds it) and waits one frame.

#include <any>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/core/block_pool.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Routine;

// The waits a routine step can end on.
struct NextFrame {};
struct WaitSeconds {  // scaled engine seconds
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitRealSeconds {  // unscaled seconds of real time
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitEndOfFrame {};
struct WaitPhysicsStep {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
// A custom wait: keepWaiting is asked once per frame from the next frame on.
struct CustomWait {
    explicit CustomWait(std::function<bool()> k) : keepWaiting(std::move(k)) {}
    std::function<bool()> keepWaiting;
};

// Anything in flight that reports when it is over: scene loads, web requests.
template <class T>
concept AwaitableOperation = requires(const T& op) {
    { op.isDone() } -> std::convertible_to<bool>;
};

using YieldValue = std::variant<NextFrame, WaitSeconds, WaitRealSeconds, WaitEndOfFrame, WaitPhysicsStep,
                                WaitUntil, WaitWhile, CustomWait, std::shared_ptr<Routine>, Ref<Object>>;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;

    // Advances one step: false once the routine has ended (then and after).
    // An exception from the body ends the routine and reaches the caller.
    bool MoveNext();
    [[nodiscard]] const YieldValue& Current() const;
    [[nodiscard]] bool IsDone() const noexcept;
    [[nodiscard]] bool IsRunningStep() const noexcept;
    // The routine the last step waits on, or none.
    [[nodiscard]] const Routine* CurrentNested() const noexcept;
    // The engine object the last step handed out with co_yield, or none.
    [[nodiscard]] Ref<Object> CurrentObject() const noexcept;

    // Ends the routine after its current step; its body never runs again.
    void Dispose() noexcept;
    // Routines cannot restart from the top; asking is a fault.
    [[noreturn]] void Reset() const;

    explicit operator bool() const noexcept { return state != nullptr; }
    bool operator==(const Routine& other) const noexcept { return state == other.state; }
    [[nodiscard]] const void* Identity() const noexcept { return state.get(); }

    // The scheduler's entry that currently drives this routine (none when idle).
    [[nodiscard]] void* SchedulerEntry() const noexcept;
    void SetSchedulerEntry(void* entry) const noexcept;

private:
    struct State;
    explicit Routine(Handle handle);
    std::shared_ptr<State> state;

public:
    struct promise_type {
        // A routine's frame comes from the block pools, as its host does: many
        // hosts that die together free their routines together.
        static void* operator new(std::size_t bytes) { return AllocateBlock(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { FreeBlock(frame, bytes); }

        YieldValue current{NextFrame{}};
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        template <class W>
        requires std::constructible_from<YieldValue, W> &&(!std::same_as<std::decay_t<W>, Routine>)Suspend
            await_transform(W&& wait) {
            current = YieldValue(std::forward<W>(wait));
            return {};
        }
        Suspend await_transform(Routine routine) {
            current = std::make_shared<Routine>(std::move(routine));
            return {};
        }
        template <AwaitableOperation Op>
        Suspend await_transform(const Op& op) {
            // The operation lives in this frame for the whole co_await expression.
            const Op* pointer = &op;
            current = WaitUntil([pointer] { return static_cast<bool>(pointer->isDone()); });
            return {};
        }
        template <class T>
        requires std::derived_from<T, Object> Suspend yield_value(T& object) {
            current = Ref<Object>(&object);
            return {};
        }
        template <class T>
        requires std::derived_from<T, Object> Suspend yield_value(const Ref<T>& object) {
            current = Ref<Object>(object);
            return {};
        }
        Suspend yield_value(std::nullptr_t) {
            current = NextFrame{};
            return {};
        }
    };
};

}  // namespace engine
