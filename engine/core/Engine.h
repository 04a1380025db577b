// The one owner of what a running game holds in memory: the scene, the clocks, input, the
// redraw tracking, resources, preferences, the log's sink, the save writer and the caches,
// and, through its context, the state of the layers above (the framework's facade and
// managers, the game's services). The driver makes one for a run and each test makes a fresh
// one; destroying it forgets everything, as the end of a process would.
//
// The engine's modules keep their static spelling (`Scene::Tick`, `Time::Now`): each keeps
// its state in an entry of the current engine's context, made on first use.
//
// What stays global, and why:
// - the current engine (`Engine::Current`): the one way in, so that the modules' static
//   calls need no engine handed down; and the engine made on demand for a program that makes
//   none (a fuzzer, a benchmark of one function), kept until the process ends;
// - the driver's signal flags and the handlers saved beside them (app/Driver.cpp): a signal
//   handler can reach nothing else;
// - the browser's exported callbacks and what they hold (app/WebLoop.cpp: the driver, the
//   page's wake state, the text handed back): the page calls C functions, without an object;
// - the count and random part of temporary file names (engine/FileIO.cpp): unique in the
//   process, whichever engine or thread writes;
// - the scene's clear and pause hooks (engine/scene/Scene.cpp), added by the rooms above
//   during static initialisation: which code is linked in, the same for every engine;
// - the platform's own: fontconfig's loaded configuration and the serial of device textures
//   (engine/backends/sdl), which outlive any one engine as the platform does;
// - the solver's maps of board sizes (game/model/XModelGuass.cpp): a pure function of the
//   size, shared by the threads that solve;
// - what is immutable once made: constant tables built at start-up (the themes' colours, the
//   empty bundle value), the font requests, the framework's class names.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// Objects kept by type, at most one of each: made on first use or emplaced, destroyed in
// reverse order of their making. Finding and making are safe from any thread (a file written
// from a thread of its own reaches the writer); Erase and Clear are for the engine's own
// thread while no other uses the context.
class Context {
public:
    // More kinds of state than any layer keeps; making one more is refused, by name.
    static constexpr size_t kCapacity = 128;

    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { Clear(); }

    // The T held, made from `args` when there is none yet.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        if (T* held = Find<T>()) return *held;
        // Made outside the lock: making it may reach other entries.
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        const std::lock_guard lock(m_making);
        if (T* held = Find<T>()) return *held;  // another thread made one meanwhile
        Insert(Entry{Key<T>(), made.get(), [](void* p) { delete static_cast<T*>(p); }}, typeid(T).name());
        return *made.release();
    }
    // The T held, made with its default constructor when there is none yet.
    template <class T>
    [[nodiscard]] T& Get() {
        return Emplace<T>();
    }
    // The T held, or null.
    template <class T>
    [[nodiscard]] T* Find() const noexcept {
        const size_t n = m_size.load(std::memory_order_acquire);
        for (size_t i = 0; i < n; ++i) {
            if (m_entries[i].key == Key<T>()) return static_cast<T*>(m_entries[i].object);
        }
        return nullptr;
    }
    // Destroys the T held, if any.
    template <class T>
    void Erase() {
        EraseKey(Key<T>());
    }
    // Destroys everything, newest first. What a destructor makes again is destroyed too.
    void Clear() noexcept;
    [[nodiscard]] size_t Size() const noexcept { return m_size.load(std::memory_order_acquire); }

private:
    template <class T>
    struct Tag {
        static constexpr char id = 0;
    };
    template <class T>
    static const void* Key() noexcept {
        return &Tag<T>::id;
    }
    struct Entry {
        const void* key = nullptr;
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    // Under m_making: appends `e`, published to readers once it is whole; throws when full.
    void Insert(const Entry& e, const char* typeName);
    void EraseKey(const void* key);

    std::array<Entry, kCapacity> m_entries{};
    std::atomic<size_t> m_size{0};
    std::mutex m_making;
};

class Engine {
public:
    // Becomes the current engine until it is destroyed; engines end in reverse order of
    // their making, each making the one before it current again.
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Runs the end hooks, newest first, then destroys the context.
    ~Engine();

    // The engine made last and not yet destroyed; one made on demand when there is none.
    [[nodiscard]] static Engine& Current();

    [[nodiscard]] engine::Context& Context() noexcept { return m_context; }
    // Called when the engine ends, before any state goes: what refers to everything else (the
    // scene's objects) is taken down while everything else is still there.
    void AtEnd(std::function<void()> hook) { m_atEnd.push_back(std::move(hook)); }

private:
    engine::Context m_context;
    std::vector<std::function<void()>> m_atEnd;
    Engine* m_previous = nullptr;
};

}  // namespace engine
