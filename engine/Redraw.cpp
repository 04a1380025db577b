#include "engine/Redraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

bool g_marked = true;   // since the frame last drawn
bool g_active = false;  // since the last IdleSeconds
bool g_awake = false;   // asked for the next frame
double g_wakeAt = Redraw::kNever;
bool g_drawn = false;
uint64_t g_drawnSignature = 0;
uint64_t g_measured = 0;  // by FrameChanged, for the Drawn that follows it
bool g_haveMeasured = false;

// The widgets' fields are plain data anyone may write: what they show is folded into one
// number, compared with the number of the frame last drawn.
class Signature {
public:
    void Add(uint64_t v) noexcept { m_h = (m_h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull; }
    void Add(float v) noexcept {
        uint32_t bits = 0;  // std::bit_cast is missing from the browser toolchain's library
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(const void* p) noexcept { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(std::string_view s) noexcept { Add(static_cast<uint64_t>(std::hash<std::string_view>{}(s))); }
    void Add(Color c) noexcept {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Texture* t) noexcept {
        Add(static_cast<const void*>(t));
        if (t) Add(t->Version());
    }
    [[nodiscard]] uint64_t Value() const noexcept { return m_h; }

private:
    uint64_t m_h = 0xcbf29ce484222325ull;
};

void AddGraphic(Signature& s, const Component& c) {
    const auto* g = dynamic_cast<const Graphic*>(&c);
    if (!g) return;
    s.Add(static_cast<const void*>(g));
    s.Add(g->color);
    if (const auto* image = dynamic_cast<const Image*>(g)) {
        const Sprite* sprite = image->sprite.get();
        s.Add(static_cast<const void*>(sprite));
        if (sprite) {
            s.Add(sprite->texture.get());
            s.Add(sprite->rect.x);
            s.Add(sprite->rect.y);
            s.Add(sprite->rect.w);
            s.Add(sprite->rect.h);
            s.Add(sprite->pivot.x);
            s.Add(sprite->pivot.y);
            s.Add(sprite->border.left);
            s.Add(sprite->border.bottom);
            s.Add(sprite->border.right);
            s.Add(sprite->border.top);
        }
        s.Add(static_cast<uint64_t>(image->type));
        s.Add(static_cast<uint64_t>(image->preserveAspect));
    } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
        s.Add(raw->texture.get());
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
        s.Add(std::string_view(text->text));
        s.Add(static_cast<const void*>(text->font.get()));
        s.Add(static_cast<uint64_t>(text->fontSize));
        s.Add(static_cast<uint64_t>(text->align));
        s.Add(static_cast<uint64_t>(text->bold));
    }
}

void AddObject(Signature& s, const SceneObject& o) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component& c = *o.ComponentAt(i);
        if (c.Enabled()) AddGraphic(s, c);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) AddObject(s, *o.Child(i));
}

uint64_t Current() {
    Signature s;
    for (const auto& root : Scene::Roots()) AddObject(s, *root);
    for (const Gui::Label& l : Gui::Labels()) {
        s.Add(l.rect.x);
        s.Add(l.rect.y);
        s.Add(l.rect.w);
        s.Add(l.rect.h);
        s.Add(std::string_view(l.text));
        s.Add(l.color);
        s.Add(static_cast<uint64_t>(l.fontSize));
    }
    return s.Value();
}

}  // namespace

void Redraw::Mark() noexcept {
    g_marked = true;
    g_active = true;
}

void Redraw::KeepAwake() noexcept { g_awake = true; }

void Redraw::WakeAt(double realTime) noexcept { g_wakeAt = std::min(g_wakeAt, realTime); }

bool Redraw::FrameChanged() {
    // Drawing changes none of the fields the signature reads, so the frame drawn next is the
    // one measured here: Drawn takes this value instead of walking the scene again.
    g_measured = Current();
    const bool differs = !g_drawn || g_measured != g_drawnSignature;
    if (differs) g_active = true;
    g_haveMeasured = g_marked || differs;  // only a frame about to be drawn keeps it
    return g_haveMeasured;
}

void Redraw::Drawn() {
    g_drawnSignature = g_haveMeasured ? g_measured : Current();
    g_haveMeasured = false;
    g_drawn = true;
    g_marked = false;
}

double Redraw::IdleSeconds() {
    double wait = 0;
    if (!g_active && !g_awake) {
        wait = std::min(RoutineRunner::SecondsToNextWake(), g_wakeAt - Time::RealTimeSinceStartup());
    }
    g_active = g_awake = false;
    g_wakeAt = kNever;
    return std::max(0.0, wait);
}

void Redraw::Reset() noexcept {
    g_marked = true;
    g_active = false;
    g_awake = false;
    g_wakeAt = kNever;
    g_drawn = false;
    g_haveMeasured = false;
}

}  // namespace engine
