#include "engine/core/Engine.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

std::atomic<Engine*> g_current{nullptr};

}  // namespace

void Context::Insert(const Entry& e, const char* typeName) {
    const size_t n = m_size.load(std::memory_order_relaxed);
    if (n == kCapacity) {
        throw std::length_error(std::string("The engine's context holds ") + std::to_string(kCapacity) +
                                " kinds of state already; raise Context::kCapacity to keep " + typeName);
    }
    m_entries[n] = e;
    m_size.store(n + 1, std::memory_order_release);
}

void Context::EraseKey(const void* key) {
    Entry gone;
    {
        const std::lock_guard lock(m_making);
        const size_t n = m_size.load(std::memory_order_relaxed);
        size_t i = 0;
        while (i < n && m_entries[i].key != key) ++i;
        if (i == n) return;
        gone = m_entries[i];
        for (; i + 1 < n; ++i) m_entries[i] = m_entries[i + 1];
        m_entries[n - 1] = Entry{};
        m_size.store(n - 1, std::memory_order_release);
    }
    gone.destroy(gone.object);  // outside the lock: it may reach other entries
}

void Context::Clear() noexcept {
    for (;;) {
        Entry gone;
        {
            const std::lock_guard lock(m_making);
            const size_t n = m_size.load(std::memory_order_relaxed);
            if (n == 0) return;
            gone = m_entries[n - 1];
            m_entries[n - 1] = Entry{};
            m_size.store(n - 1, std::memory_order_release);
        }
        gone.destroy(gone.object);
    }
}

Engine::Engine() : m_previous(g_current) { g_current = this; }

Engine::~Engine() {
    // What it holds goes through the modules' static calls, which reach the current engine.
    Engine* const outer = g_current;
    g_current = this;
    // A hook may add another (the scene made again while it is taken down): all of them run.
    while (!m_atEnd.empty()) {
        auto hook = std::move(m_atEnd.back());
        m_atEnd.pop_back();
        hook();
    }
    m_context.Clear();
    g_current = outer == this ? m_previous : outer;
}

Engine& Engine::Current() {
    if (Engine* current = g_current.load(std::memory_order_acquire)) return *current;
    // Never destroyed: a program that made no engine has nothing to end in order.
    static Engine* const onDemand = new Engine;
    Engine* none = nullptr;
    g_current.compare_exchange_strong(none, onDemand);
    return *g_current.load(std::memory_order_acquire);
}

}  // namespace engine
