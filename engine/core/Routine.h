#pragma once
// Routines: C++20 coroutines started on a component and resumed by the frame loop on the main
// thread. A routine runs at once until its first wait, then resumes when the wait is over:
//   co_await NextFrame{};          the next frame, after Update
//   co_await EndOfFrame{};         this frame, after rendering (screenshots read the frame here)
//   co_await RealSeconds{2.5};     real time, ignores the time scale and pauses
//   co_await Seconds{1.0};         scaled time
//   co_await WaitUntil{pred};      first routine pass in which pred() is true
//   co_await OtherRoutine(...);    runs the nested routine to its end, then continues
// Stopping a routine (or destroying its owner) destroys its frame, so RAII guards inside it, and
// inside the nested routines it awaits, always run. An exception escaping a routine ends it and
// reaches the log as an exception entry; an exception in a nested routine rises into its parent.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

namespace detail {
struct RoutineEntry;
RoutineEntry* CurrentRoutine();
void WaitNextFrame(RoutineEntry*, std::coroutine_handle<>);
void WaitEndOfFrame(RoutineEntry*, std::coroutine_handle<>);
void WaitRealUntil(RoutineEntry*, std::coroutine_handle<>, double realtime);
void WaitScaledUntil(RoutineEntry*, std::coroutine_handle<>, double scaledTime);
void WaitPredicate(RoutineEntry*, std::coroutine_handle<>, std::function<bool()>);
void SetLeaf(RoutineEntry*, std::coroutine_handle<>);
void LogRoutineException(std::exception_ptr);
} // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                auto parent = h.promise().parent;
                if (parent) {
                    detail::SetLeaf(detail::CurrentRoutine(), parent);
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept { }
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception()
        {
            if (parent)
                error = std::current_exception();
            else
                detail::LogRoutineException(std::current_exception());
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) { }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            if (handle)
                handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle)
            handle.destroy();
    }

    bool Valid() const { return bool(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine inside another runs it as part of the outer one.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : handle(h) { }
    Handle handle;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() { return !child.handle || child.handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer)
    {
        child.handle.promise().parent = outer;
        detail::SetLeaf(detail::CurrentRoutine(), child.handle);
        return child.handle;
    }
    void await_resume()
    {
        if (child.handle && child.handle.promise().error)
            std::rethrow_exception(child.handle.promise().error);
    }
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter { std::move(*this) }; }

// Identifies a started routine; ids are never reused.
struct RoutineId {
    std::uint64_t Value { 0 };
    explicit operator bool() const { return Value != 0; }
    bool operator==(const RoutineId&) const = default;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::WaitNextFrame(detail::CurrentRoutine(), h); }
    void await_resume() const noexcept { }
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::WaitEndOfFrame(detail::CurrentRoutine(), h); }
    void await_resume() const noexcept { }
};

struct RealSeconds {
    double Seconds { 0.0 };
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept { }
};

struct Seconds {
    double Value { 0.0 };
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept { }
};

struct WaitUntil {
    std::function<bool()> Predicate;
    bool await_ready() const { return Predicate && Predicate(); }
    void await_suspend(std::coroutine_handle<> h) { detail::WaitPredicate(detail::CurrentRoutine(), h, Predicate); }
    void await_resume() const noexcept { }
};

struct WaitWhile {
    std::function<bool()> Predicate;
    bool await_ready() const { return !Predicate || !Predicate(); }
    void await_suspend(std::coroutine_handle<> h)
    {
        auto p = Predicate;
        detail::WaitPredicate(detail::CurrentRoutine(), h, [p] { return !p(); });
    }
    void await_resume() const noexcept { }
};

} // namespace engine
