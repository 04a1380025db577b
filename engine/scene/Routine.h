// Waiting routines: C++20 coroutines owned by the component that starts them.
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first co_await, then is resumed by the frame
// loop once per frame until its wait is over. Every awaitable has a constructor: g++ 12
// destroys brace-initialised temporaries of a co_await expression twice.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, GameTime, RealTime, Until };
    Kind kind = Kind::Frame;
    int frame = 0;                    // frame in which it suspended; it resumes in a later one
    double until = 0;                 // GameTime / RealTime deadline
    std::function<bool()> condition;  // Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) noexcept : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    [[nodiscard]] Handle Release() noexcept { return std::exchange(m_handle, {}); }
    [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(m_handle); }

    // Runs a routine that no component owns, frame by frame under the caller's control
    // (tests). Returns false once it has finished.
    bool Step();

private:
    Handle m_handle;
};

// Resumes in the next frame.
class NextFrame {
public:
    NextFrame() noexcept {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time, and at least until the next frame.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) noexcept : m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    float m_seconds;
};

// Waits `seconds` of real time, and at least until the next frame.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) noexcept : m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    float m_seconds;
};

// Checks `condition` once per frame, from the next frame on, and resumes when it holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> m_condition;
};

// The scheduler behind Component::StartRoutine. One per process, driven by the frame loop.
class RoutineRunner {
public:
    static void Start(Component* owner, Routine routine);
    static void StopAll(const Component* owner);
    [[nodiscard]] static int CountOf(const Component* owner);
    // Resumes every routine whose wait is over; called once per frame.
    static void Step();
    // Destroys every routine (tests, shutdown).
    static void Clear();
    // Real seconds until the first wait ends at the present time scale: 0 when a routine
    // waits for the next frame or a condition, Redraw::kNever when none waits.
    [[nodiscard]] static double SecondsToNextWake();
};

}  // namespace engine
