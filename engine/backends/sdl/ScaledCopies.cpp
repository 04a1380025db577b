/*
 * Keeps pictures already scaled in render-target textures, keyed by the device texture's serial,
 * the source rectangle and the drawn size. Steady and Worth judge whether a copy pays; Find
 * returns one and marks it as drawn, and Make renders it when Find has none. NextFrame advances
 * the counter those marks are measured against and drops stale copies.
 */
#include "engine/backends/sdl/ScaledCopies.h"

#include <array>
#include <functional>

#include "engine/graphics/Graphics.h"
#include "engine/ui/Widgets.h"

namespace engine::sdl {
namespace {

// The size a picture (each piece of a sliced one) was drawn at the last time, kept on its
// widget.
struct DrawnSize {
    struct Size {
        int w = -1, h = -1;
    };
    std::array<Size, 10> pieces;  // a whole picture, then the nine of a sliced one
};

}  // namespace

void ScaledCopies::NextFrame() {
    ++m_frame;
    for (size_t i = 0; i < m_whole.size();) {
        auto it = m_copies.find(m_whole[i]);
        // A copy last drawn in frame 7 survives the step to frame 8 (7 + 1 >= 8) but not the step
        // to 9.
        if (it != m_copies.end() && it->second.lastFrame + 1 >= m_frame) {
            ++i;
            continue;
        }
        if (it != m_copies.end()) m_copies.erase(it);
        // The last key fills the gap, so i stays put and that key is checked next.
        m_whole[i] = m_whole.back();
        m_whole.pop_back();
    }
    if (m_frame % kKeepFrames != 0) return;
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        // A copy last drawn in frame 59 stays at the sweep of frame 60 and goes at 120 (61 > 60).
        if (m_frame - it->second.lastFrame > kKeepFrames) it = m_copies.erase(it);
        else ++it;
    }
}

bool ScaledCopies::Steady(const Graphic& graphic, size_t piece, const SDL_Rect& at) {
    // The cast is unchecked: a handle of another type must not be left in this cache.
    auto* last = static_cast<DrawnSize*>(graphic.cache.handle.get());
    if (!last) {
        auto made = std::make_shared<DrawnSize>();
        last = made.get();
        graphic.cache.handle = std::move(made);
    }
    DrawnSize::Size& was = last->pieces[piece];
    const bool steady = (was.w == at.w && was.h == at.h) || was.w < 0;
    was.w = at.w;
    was.h = at.h;
    return steady;
}

bool ScaledCopies::Worth(const SDL_Rect& from, const SDL_Rect& at, size_t piece, bool whole) {
    const int64_t area = static_cast<int64_t>(at.w) * at.h;
    // An 8 x 8 edge stretched to 1000 x 8 covers 8000 pixels, more than its own 64 but within
    // kThinPiece's 65536, so it still earns a copy.
    return (at.w != from.w || at.h != from.h) &&
           (whole || area <= static_cast<int64_t>(from.w) * from.h || (piece > 0 && area <= kThinPiece));
}

size_t ScaledCopies::KeyHash::operator()(const Key& k) const noexcept {
    size_t h = std::hash<uint64_t>()(k.serial);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

const DeviceTexture* ScaledCopies::Find(const DeviceTexture& device, const SDL_Rect& source, int w, int h) {
    auto it = m_copies.find(Key{device.serial, source.x, source.y, source.w, source.h, w, h});
    if (it == m_copies.end()) return nullptr;
    it->second.lastFrame = m_frame;
    return it->second.device.get();
}

const DeviceTexture* ScaledCopies::Make(const DeviceTexture& device, const SDL_Rect& source, int w, int h,
                                        bool whole) {
    if (const DeviceTexture* found = Find(device, source, w, h)) return found;
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, t);
    // Tint, alpha and blend mode stay on the texture from its last draw; they are reset so the
    // copy takes its plain colours and transparency.
    SDL_SetTextureColorMod(device.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(device.texture, 255);
    SDL_SetTextureBlendMode(device.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, device.texture, &source, nullptr);
    SDL_SetRenderTarget(m_renderer, previous);
    Entry entry{std::make_unique<DeviceTexture>(t, this, m_alive), m_frame};
    entry.device->opaque = device.OpaqueIn(source);
    // Taken before the entry is moved into the map: the pointer changes hands, the DeviceTexture
    // stays where it is.
    const DeviceTexture* made = entry.device.get();
    const Key key{device.serial, source.x, source.y, source.w, source.h, w, h};
    m_copies.emplace(key, std::move(entry));
    if (whole) m_whole.push_back(key);
    return made;
}

}  // namespace engine::sdl
