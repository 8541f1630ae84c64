#pragma once
// Step-wise routines as C++20 coroutines, owned by the behaviour that starts them.
//
//   Routine Blink(Light* l) {
//       for (;;) { l->Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   behaviour.StartRoutine(Blink(light));
//
// A routine runs synchronously to its first suspension inside StartRoutine. It can wait for the
// next frame (resumed after the behaviours' frame step), the end of the frame, scaled seconds or
// real seconds, or another routine (`co_await Child()`). It ends when its body returns, or when
// its behaviour is destroyed or its object becomes inactive; ending destroys its frame.

#include <cstdint>
#include <exception>
#include <vector>

#include "engine/time/RoutineOwner.h"
#include "engine/time/Coroutine.h"

namespace engine {


struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds { float seconds; };
struct WaitRealSeconds { float seconds; };

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineOwner* owner = nullptr;
        Handle root;                  // outermost routine of a chain of awaited routines
        coro::coroutine_handle<> continuation;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                coro::coroutine_handle<> await_suspend(Handle h) noexcept {
                    auto c = h.promise().continuation;
                    return c ? c : coro::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        auto await_transform(NextFrame);
        auto await_transform(EndOfFrame);
        auto await_transform(WaitSeconds w);
        auto await_transform(WaitRealSeconds w);
        auto await_transform(Routine child);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = o.handle_; o.handle_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { Handle h = handle_; handle_ = {}; return h; }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// Resumes waiting routines at the runtime's two points of the frame.
class RoutineScheduler {
public:
    enum class Wait { NextFrame, EndOfFrame, ScaledTime, RealTime };

    static RoutineScheduler& Instance();

    void Start(Routine routine, RoutineOwner* owner);
    void StopOwner(const RoutineOwner* owner);
    // Step 3 of the frame: next-frame and timed waits registered in an earlier frame.
    void ResumeFrame();
    // Step 7: end-of-frame waits registered before this call.
    void ResumeEndOfFrame();
    size_t WaitingCount() const { return waiting_.size(); }
    void Clear();

    // Used by the awaiters.
    void Park(Routine::Handle leaf, Wait kind, double wakeAt);

private:
    struct Entry {
        Routine::Handle leaf;
        Routine::Handle root;
        RoutineOwner* owner;
        Wait kind;
        double wakeAt;
        int64_t frame;
    };
    void Run(Routine::Handle leaf, Routine::Handle root);
    void ResumeDue();
    bool OwnerGone(const RoutineOwner* owner) const;

    std::vector<Entry> waiting_;
    // The batch being resumed: a stop reaches the entries not yet run.
    std::vector<Entry> due_;
    // The routine being resumed, which a stop cannot end until it suspends again.
    Routine::Handle running_;
    bool runningStopped_ = false;
};

inline auto Routine::promise_type::await_transform(NextFrame) {
    struct A {
        bool await_ready() { return false; }
        void await_suspend(Handle h) { RoutineScheduler::Instance().Park(h, RoutineScheduler::Wait::NextFrame, 0); }
        void await_resume() {}
    };
    return A{};
}

inline auto Routine::promise_type::await_transform(EndOfFrame) {
    struct A {
        bool await_ready() { return false; }
        void await_suspend(Handle h) { RoutineScheduler::Instance().Park(h, RoutineScheduler::Wait::EndOfFrame, 0); }
        void await_resume() {}
    };
    return A{};
}

double RoutineScaledNow();
double RoutineRealNow();

inline auto Routine::promise_type::await_transform(WaitSeconds w) {
    struct A {
        float s;
        bool await_ready() { return false; }
        void await_suspend(Handle h) {
            RoutineScheduler::Instance().Park(h, RoutineScheduler::Wait::ScaledTime, RoutineScaledNow() + s);
        }
        void await_resume() {}
    };
    return A{w.seconds};
}

inline auto Routine::promise_type::await_transform(WaitRealSeconds w) {
    struct A {
        float s;
        bool await_ready() { return false; }
        void await_suspend(Handle h) {
            RoutineScheduler::Instance().Park(h, RoutineScheduler::Wait::RealTime, RoutineRealNow() + s);
        }
        void await_resume() {}
    };
    return A{w.seconds};
}

inline auto Routine::promise_type::await_transform(Routine child) {
    struct A {
        Routine child;
        bool await_ready() { return !child.Valid(); }
        // The parent suspends and the child runs at once; when the child's body returns, its
        // final suspend resumes the parent. Resuming the child from inside this call instead
        // would, for a child that never waits, resume the parent while it is still suspending.
        coro::coroutine_handle<> await_suspend(Handle parent) {
            Handle h = child.Release();
            child = Routine(h);
            auto& p = h.promise();
            p.owner = parent.promise().owner;
            p.root = parent.promise().root ? parent.promise().root : parent;
            p.continuation = parent;
            return h;
        }
        void await_resume() {}
    };
    return A{std::move(child)};
}

}  // namespace engine
