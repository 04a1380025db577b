#include "engine/Engine.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

}  // namespace

void Context::Clear() noexcept {
    while (!m_entries.empty()) {
        const Entry e = m_entries.back();
        m_entries.pop_back();
        e.destroy(e.object);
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
    if (!g_current) {
        // Never destroyed: a program that made no engine has nothing to end in order.
        static Engine* const onDemand = new Engine;
        g_current = onDemand;
    }
    return *g_current;
}

}  // namespace engine
