#include "engine/backends/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/anim/Animation.h"
#include "engine/backends/sdl/DeviceTexture.h"
#include "engine/ui/Widgets.h"

namespace engine::sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const Uint32* argb) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, argb, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// A round, soft-edged dot for particles.
SDL_Texture* MakeDot(SDL_Renderer* r) {
    constexpr int n = 32;
    std::vector<Uint32> px(n * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float a = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 3, 0.f, 1.f);
            px[y * n + x] = (static_cast<Uint32>(Channel(a)) << 24) | 0xffffffu;
        }
    }
    return MakeTexture(r, n, n, px.data());
}

// The longest run [begin, end) of x in [0, w) for which `same(x)` holds of x and the run's
// first x.
template <class Same>
std::pair<int, int> LongestRun(int w, Same same) {
    std::pair<int, int> best{0, 0};
    for (int x = 0; x < w;) {
        const int begin = x;
        while (x < w && same(begin, x)) ++x;
        if (x == begin) ++x;  // not a run at all
        else if (x - begin > best.second - best.first) best = {begin, x};
    }
    return best;
}

void Scan(const uint8_t* pixels, int w, int h, ptrdiff_t pitch, std::vector<DeviceTexture::Row>& rows,
          std::vector<DeviceTexture::Row>& columns) {
    rows.assign(static_cast<size_t>(h), {});
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * pitch);
        DeviceTexture::Row& r = rows[static_cast<size_t>(y)];
        std::tie(r.opaqueBegin, r.opaqueEnd) = LongestRun(w, [row](int, int x) { return row[x] >> 24 == 0xff; });
        std::tie(r.sameBegin, r.sameEnd) = LongestRun(w, [row](int begin, int x) { return row[x] == row[begin]; });
        r.same = row[r.sameBegin];
    }
    // And down each column: the longest run of one colour, row against the row above.
    columns.assign(static_cast<size_t>(w), {});
    std::vector<int> begin(static_cast<size_t>(w), 0);
    const auto* above = reinterpret_cast<const Uint32*>(pixels);
    for (int y = 1; y <= h; ++y) {
        const auto* row = y < h ? reinterpret_cast<const Uint32*>(pixels + y * pitch) : nullptr;
        for (int x = 0; x < w; ++x) {
            if (row && row[x] == above[x]) continue;  // the run goes on
            int& b = begin[static_cast<size_t>(x)];
            DeviceTexture::Row& best = columns[static_cast<size_t>(x)];
            if (y - b > best.sameEnd - best.sameBegin) best.sameBegin = b, best.sameEnd = y, best.same = above[x];
            b = y;
        }
        if (row) above = row;
    }
}

}  // namespace

SDL_FPoint SceneRenderer::View::ToPixels(float x, float y) const {
    return {left + (x + Canvas::kWidth / 2) * scaleX, top + (Canvas::kHeight / 2 - y) * scaleY};
}

Vec2 SceneRenderer::View::ToCanvas(float px, float py) const {
    return {(px - left) / scaleX - Canvas::kWidth / 2, Canvas::kHeight / 2 - (py - top) / scaleY};
}

SceneRenderer::View SceneRenderer::ViewFor(int w, int h) {
    View v;
    const float s = std::min(static_cast<float>(w) / Canvas::kWidth, static_cast<float>(h) / Canvas::kHeight);
    v.scaleX = v.scaleY = s;
    v.left = (static_cast<float>(w) - Canvas::kWidth * s) / 2;
    v.top = (static_cast<float>(h) - Canvas::kHeight * s) / 2;
    return v;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : m_renderer(renderer), m_alive(std::make_shared<int>(0)), m_text(renderer, m_alive) {
    const Uint32 white = 0xffffffffu;
    m_white = MakeTexture(renderer, 1, 1, &white);
    m_dot = MakeDot(renderer);
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SceneRenderer::~SceneRenderer() {
    if (m_white) SDL_DestroyTexture(m_white);
    if (m_dot) SDL_DestroyTexture(m_dot);
}

DeviceTexture* SceneRenderer::CurrentDevice(const Texture& texture) const {
    auto* device = static_cast<DeviceTexture*>(texture.backendHandle.get());
    return device && device->BelongsTo(this) && texture.backendVersion == texture.Version() ? device : nullptr;
}

float SceneRenderer::ScaleFor(const Texture& texture, float need) const {
    // A picture read from a file is drawn for the canvas; on the device it is kept at the
    // size it is shown, no larger than the file. Never smaller than the canvas is on this
    // target, so a picture growing in an animation is not read again at every size.
    if (!texture.HasSource()) return 1;
    return std::clamp(std::max(m_view.scaleX, need), kMinScale, 1.f);
}

bool SceneRenderer::NeedsRescale(const DeviceTexture& device, float need) {
    return device.scale < 1 && need > device.scale * kRescale;
}

SceneRenderer::DeviceSize SceneRenderer::SizeAt(const Texture& texture, float scale) {
    if (scale >= 1) return {texture.Width(), texture.Height()};
    return {std::max(1, static_cast<int>(std::lround(texture.Width() * scale))),
            std::max(1, static_cast<int>(std::lround(texture.Height() * scale)))};
}

SDL_Rect SceneRenderer::OnDevice(const Texture& texture, float scale, const SDL_Rect& source) {
    if (scale >= 1) return source;
    const DeviceSize d = SizeAt(texture, scale);
    auto x = [&](int v) { return static_cast<int>(std::lround(static_cast<double>(v) * d.w / texture.Width())); };
    auto y = [&](int v) { return static_cast<int>(std::lround(static_cast<double>(v) * d.h / texture.Height())); };
    const int x0 = x(source.x), y0 = y(source.y);
    return {x0, y0, std::max(1, x(source.x + source.w) - x0), std::max(1, y(source.y + source.h) - y0)};
}

SceneRenderer::PendingUpload SceneRenderer::BeginUpload(Texture& texture, float need) {
    PendingUpload u;
    u.texture = &texture;
    u.scale = ScaleFor(texture, need);
    u.size = SizeAt(texture, u.scale);
    if (m_software) {
        // The software renderer's texture is plain memory: the picture is written into it
        // directly, scaled as it is read, without a copy of its own.
        u.device = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, u.size.w, u.size.h);
        void* pixels = nullptr;
        int pitch = 0;
        if (u.device && SDL_LockTexture(u.device, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(u.device);
            u.device = nullptr;
        }
        if (u.device) u.target = {static_cast<uint8_t*>(pixels), u.size.w, u.size.h, pitch, PixelTarget::Order::BGRA};
        return u;
    }
    u.buffer.resize(static_cast<size_t>(u.size.w) * u.size.h);
    u.target = {reinterpret_cast<uint8_t*>(u.buffer.data()), u.size.w, u.size.h, static_cast<ptrdiff_t>(u.size.w) * 4,
                PixelTarget::Order::BGRA};
    return u;
}

void SceneRenderer::FillUpload(PendingUpload& u) {
    if (!u.target.data) return;
    u.texture->ReadInto(u.target);  // a picture that cannot be read stays transparent
    Scan(u.target.data, u.size.w, u.size.h, u.target.pitch, u.rows, u.columns);
}

DeviceTexture* SceneRenderer::FinishUpload(PendingUpload& u) {
    Texture& texture = *u.texture;
    SDL_Texture* t = u.device;
    if (m_software && t) {
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else if (!m_software) {
        t = MakeTexture(m_renderer, u.size.w, u.size.h, u.buffer.data());
    }
    // A picture read from a file is held once, here on the device; its pixels come back
    // from the file if anything asks for them.
    texture.ReleasePixels();
    if (!t) {
        Log::Raw(LogChannel::Warning, std::string("Cannot upload a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, texture.GetFilter() == Texture::Filter::Linear ? SDL_ScaleModeLinear
                                                                             : SDL_ScaleModeNearest);
    DeviceTexture* device = CurrentDevice(texture);
    if (device && !device->texture && device->scale == u.scale) {
        device->texture = t;  // the same picture, dropped while unused: its scaled copies stay valid
    } else {
        auto made = std::make_shared<DeviceTexture>(t, this, m_alive);
        made->opaque = std::all_of(u.rows.begin(), u.rows.end(), [&u](const DeviceTexture::Row& r) {
            return r.opaqueBegin == 0 && r.opaqueEnd == u.size.w;
        });
        made->rows = std::move(u.rows);
        made->columns = std::move(u.columns);
        made->scale = u.scale;
        device = made.get();
        texture.backendHandle = std::move(made);
        texture.backendVersion = texture.Version();
    }
    device->lastFrame = m_frame;
    if (m_software) {
        m_uploads.push_back(std::static_pointer_cast<DeviceTexture>(texture.backendHandle));
    }
    return device;
}

DeviceTexture* SceneRenderer::DeviceOf(Texture& texture, float need) {
    DeviceTexture* device = CurrentDevice(texture);
    if (device && device->texture && !NeedsRescale(*device, need)) {
        device->lastFrame = m_frame;
        return device;
    }
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    if (texture.HasSource() && m_plannedFrame != m_frame) {
        // The first picture this frame must read from its file: read every other one it
        // will need with it.
        m_plannedFrame = m_frame;
        UploadWanted();
        device = CurrentDevice(texture);
        if (device && device->texture && !NeedsRescale(*device, need)) return device;
    }
    PendingUpload u = BeginUpload(texture, need);
    FillUpload(u);
    return FinishUpload(u);
}

void SceneRenderer::NoteUpload(Texture& texture, float need) {
    if (!texture.HasSource() || texture.Width() <= 0 || texture.Height() <= 0) return;
    const DeviceTexture* device = CurrentDevice(texture);
    if (device && device->texture && !NeedsRescale(*device, need)) return;
    for (Wanted& w : m_wanted) {
        if (w.texture == &texture) {
            w.need = std::max(w.need, need);
            return;
        }
    }
    m_wanted.push_back({&texture, need});
}

void SceneRenderer::UploadWanted() {
    // The pictures this frame will read from their files, found by a dry run of the
    // drawing, are read side by side: decoding is most of a screen's first frame. Frames
    // that read nothing never come here.
    m_wanted.clear();
    m_planning = true;
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) DrawObject(*roots[i]);
    m_planning = false;
    if (m_wanted.size() < 2) return;
    std::vector<PendingUpload> batch;
    batch.reserve(m_wanted.size());
    for (const Wanted& w : m_wanted) batch.push_back(BeginUpload(*w.texture, w.need));
    std::atomic<size_t> next{0};
    auto work = [&batch, &next] {
        for (size_t i; (i = next.fetch_add(1)) < batch.size();) FillUpload(batch[i]);
    };
    const size_t helpers = std::min<size_t>(batch.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (PendingUpload& u : batch) FinishUpload(u);
}

void SceneRenderer::DrawScene(const View& view) {
    m_view = view;
    if (++m_frame % kKeepFrames == 0) Prune();
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) DrawObject(*roots[i]);
}

void SceneRenderer::DrawFullScreen(Texture& texture) {
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    DeviceTexture* d = DeviceOf(texture, 1);
    if (!d) return;
    SDL_SetTextureBlendMode(d->texture, d->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(m_renderer, d->texture, nullptr, nullptr);
}

void SceneRenderer::DrawObject(SceneObject& o) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->Enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c)) DrawImage(*image);
        else if (m_planning) continue;  // only pictures from files are read ahead
        else if (auto* raw = dynamic_cast<const RawImage*>(c)) DrawRawImage(*raw);
        else if (auto* text = dynamic_cast<const Text*>(c)) DrawText(*text);
        else if (auto* fx = dynamic_cast<const ParticleEffect*>(c)) DrawParticles(*fx);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawObject(*o.Child(i));
}

SceneRenderer::Placement SceneRenderer::Place(const SceneObject& o, Vec2 size, Vec2 offset) const {
    const Vec2 scale = o.WorldScale();
    const float w = size.x * scale.x * m_view.scaleX, h = size.y * scale.y * m_view.scaleY;
    const Vec3 centre = offset == Vec2{} ? o.Position() : o.TransformPoint({offset.x, offset.y, 0});
    const SDL_FPoint c = m_view.ToPixels(centre.x, centre.y);
    // y is up in the scene and down on the screen: a counter-clockwise turn is negative here.
    float angle = -o.WorldRotationZ();
    if (std::fabs(std::remainder(angle, 360.f)) < 1e-3f) angle = 0;
    return {{c.x - w / 2, c.y - h / 2, w, h}, angle, w >= 0.5f && h >= 0.5f};  // edge-on: nothing
}

void SceneRenderer::Copy(SDL_Texture* texture, bool opaque, const SDL_Rect* source, const Placement& p,
                         Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    const Uint8 alpha = Channel(color.a);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (p.angle == 0) {
        SDL_RenderCopyF(m_renderer, texture, source, &p.dst);
    } else {
        SDL_RenderCopyExF(m_renderer, texture, source, &p.dst, p.angle, nullptr, SDL_FLIP_NONE);
    }
}

namespace {

// Whole pixels whose edges are the rounded edges of `r`, so neighbours still meet.
SDL_Rect Snap(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The size a picture (each piece of a sliced one) was drawn at the last time, kept on its
// widget.
struct DrawnSize {
    struct Size {
        int w = -1, h = -1;
    };
    std::array<Size, 10> pieces;  // a whole picture, then the nine of a sliced one
};

}  // namespace

size_t SceneRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const noexcept {
    size_t h = std::hash<uint64_t>()(k.serial);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SDL_Texture* SceneRenderer::FindScaled(const DeviceTexture& device, const SDL_Rect& source, int w, int h) {
    const ScaledKey key{device.serial, source.x, source.y, source.w, source.h, w, h};
    auto it = m_scaled.find(key);
    if (it == m_scaled.end()) return nullptr;
    it->second.lastFrame = m_frame;
    return it->second.device->texture;
}

SDL_Texture* SceneRenderer::ScaledCopy(const DeviceTexture& device, const SDL_Rect& source, int w, int h) {
    if (SDL_Texture* found = FindScaled(device, source, w, h)) return found;
    const ScaledKey key{device.serial, source.x, source.y, source.w, source.h, w, h};
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, t);
    SDL_SetTextureColorMod(device.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(device.texture, 255);
    SDL_SetTextureBlendMode(device.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, device.texture, &source, nullptr);
    SDL_SetRenderTarget(m_renderer, previous);
    ScaledEntry entry{std::make_unique<DeviceTexture>(t, this, m_alive), m_frame};
    entry.device->opaque = device.OpaqueIn(source);
    m_scaled.emplace(key, std::move(entry));
    return t;
}

void SceneRenderer::Prune() {
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (m_frame - it->second.lastFrame > kKeepFrames) it = m_scaled.erase(it);
        else ++it;
    }
    // Full-size pictures only drawn through their scaled copies (or not at all) lately.
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        const auto device = it->lock();
        if (device && device->texture && m_frame - device->lastFrame <= kKeepFrames) {
            ++it;
            continue;
        }
        if (device && device->texture) {
            SDL_DestroyTexture(device->texture);
            device->texture = nullptr;
        }
        it = m_uploads.erase(it);
    }
}

void SceneRenderer::DrawTexture(Texture& texture, const SDL_Rect& source, const Graphic& graphic, Vec2 size) {
    if (graphic.color.a <= 0 || source.w <= 0 || source.h <= 0) return;
    const Placement p = Place(*graphic.Owner(), size);
    if (!p.visible) return;
    const float need = std::max(p.dst.w / static_cast<float>(source.w), p.dst.h / static_cast<float>(source.h));
    DrawPlaced(texture, source, graphic, p, Snap(p.dst), need, 0);
}

void SceneRenderer::DrawPlaced(Texture& texture, const SDL_Rect& source, const Graphic& graphic, const Placement& p,
                               const SDL_Rect& at, float need, size_t piece) {
    if (m_planning) {
        NoteUpload(texture, need);
        return;
    }
    // The software renderer scales a blended picture through a temporary surface on every
    // copy: a picture drawn smaller than its device copy is scaled once and the copy shared.
    // Copies are not kept for a picture drawn larger (the copy would outweigh the picture) or
    // at a size that changed since the last frame (an animation passing through); a first
    // draw is taken as steady.
    const bool flat = m_software && p.angle == 0 && at.w > 0 && at.h > 0;
    bool steady = false;
    if (flat) {
        auto* last = static_cast<DrawnSize*>(graphic.cache.handle.get());
        if (!last) {
            auto made = std::make_shared<DrawnSize>();
            last = made.get();
            graphic.cache.handle = std::move(made);
        }
        DrawnSize::Size& was = last->pieces[piece];
        steady = (was.w == at.w && was.h == at.h) || was.w < 0;  // the first draw counts as steady
        was.w = at.w;
        was.h = at.h;
    }
    // The edges of a sliced picture are made to be stretched: their copies, thin, are kept
    // even drawn larger.
    auto shrinks = [&at, piece](const SDL_Rect& from) {
        const int64_t area = static_cast<int64_t>(at.w) * at.h;
        return (at.w != from.w || at.h != from.h) &&
               (area <= static_cast<int64_t>(from.w) * from.h || (piece > 0 && area <= kThinPiece));
    };
    // A part of one colour (the middle of a flat panel) is a filled rectangle: no copy, no
    // stretching.
    if (const DeviceTexture* current = CurrentDevice(texture); current && !NeedsRescale(*current, need)) {
        // Drawn from what the device already holds, even when its full copy was dropped.
        const SDL_Rect from = OnDevice(texture, current->scale, source);
        if (flat && DrawFlat(*current, from, at, graphic.color)) return;
        if (steady && shrinks(from)) {
            if (SDL_Texture* scaled = FindScaled(*current, from, at.w, at.h)) {
                CopyScaled(scaled, current->OpaqueIn(from), at, p, graphic.color);
                return;
            }
        }
    }
    DeviceTexture* device = DeviceOf(texture, need);
    if (!device) return;
    const SDL_Rect from = OnDevice(texture, device->scale, source);
    if (flat && DrawFlat(*device, from, at, graphic.color)) return;
    if (steady && shrinks(from)) {
        if (SDL_Texture* scaled = ScaledCopy(*device, from, at.w, at.h)) {
            CopyScaled(scaled, device->OpaqueIn(from), at, p, graphic.color);
            return;
        }
    }
    if (flat) {
        // Scaled on the fly onto the same whole pixels a kept copy would cover.
        CopyScaled(device->texture, device->OpaqueIn(from), at, p, graphic.color, &from);
        return;
    }
    Copy(device->texture, device->OpaqueIn(from), &from, p, graphic.color);
}

bool SceneRenderer::DrawFlat(const DeviceTexture& device, const SDL_Rect& from, const SDL_Rect& at, Color color) {
    // Of one colour: a rectangle. Each row of one colour and not stretched down (the top and
    // bottom edges of a flat panel): a line a row; likewise by columns (its sides).
    if (const auto pixel = device.UniformIn(from)) {
        FillTinted(at, color, *pixel);
        return true;
    }
    if (from.h == at.h && device.RowsUniform(from)) {
        for (int i = 0; i < at.h; ++i) FillTinted({at.x, at.y + i, at.w, 1}, color, device.rows[static_cast<size_t>(from.y + i)].same);
        return true;
    }
    if (from.w == at.w && device.ColumnsUniform(from)) {
        for (int i = 0; i < at.w; ++i) {
            FillTinted({at.x + i, at.y, 1, at.h}, color, device.columns[static_cast<size_t>(from.x + i)].same);
        }
        return true;
    }
    return false;
}

void SceneRenderer::FillTinted(const SDL_Rect& at, Color color, uint32_t argb) {
    auto times = [](float tint, uint32_t channel) { return static_cast<Uint8>((Channel(tint) * channel + 127) / 255); };
    const Uint8 a = times(color.a, argb >> 24);
    if (a == 0) return;
    SDL_SetRenderDrawBlendMode(m_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, times(color.r, (argb >> 16) & 0xff), times(color.g, (argb >> 8) & 0xff),
                           times(color.b, argb & 0xff), a);
    SDL_RenderFillRect(m_renderer, &at);
}

void SceneRenderer::CopyScaled(SDL_Texture* scaled, bool opaque, const SDL_Rect& at, const Placement& p, Color color,
                               const SDL_Rect* source) {
    Placement exact = p;
    exact.dst = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w), static_cast<float>(at.h)};
    const bool stretched = source && (source->w != at.w || source->h != at.h);
    if (m_software && stretched && opaque && Channel(color.a) == 255 && p.angle == 0) {
        // A tint makes the software renderer stretch through a frame-sized temporary
        // surface. An opaque picture is stretched straight into the target instead and the
        // tint multiplied over it after: the same pixels.
        Copy(scaled, opaque, source, exact, Color{1, 1, 1, 1});
        if (Channel(color.r) != 255 || Channel(color.g) != 255 || Channel(color.b) != 255) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_MOD);
            SDL_SetRenderDrawColor(m_renderer, Channel(color.r), Channel(color.g), Channel(color.b), 255);
            SDL_RenderFillRect(m_renderer, &at);
        }
        return;
    }
    Copy(scaled, opaque, source, exact, color);
}

void SceneRenderer::DrawImage(const Image& image) {
    if (image.color.a <= 0) return;
    const SceneObject& o = *image.Owner();
    const Sprite* sprite = image.sprite.get();
    if (!sprite || !sprite->texture) {
        const Placement p = Place(o, o.Size());
        if (!p.visible || m_planning) return;
        if (p.angle != 0) {
            Copy(m_white, true, nullptr, p, image.color);
            return;
        }
        const Color& c = image.color;
        SDL_SetRenderDrawBlendMode(m_renderer, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderFillRectF(m_renderer, &p.dst);
        return;
    }
    // Sprite rectangles count y from the bottom, textures from the top.
    const SDL_Rect src{static_cast<int>(sprite->rect.x),
                       static_cast<int>(sprite->texture->Height() - sprite->rect.y - sprite->rect.h),
                       static_cast<int>(sprite->rect.w), static_cast<int>(sprite->rect.h)};
    Vec2 size = o.Size();
    if (image.preserveAspect && src.w > 0 && src.h > 0) {
        const float fit = std::min(size.x / src.w, size.y / src.h);
        size = {src.w * fit, src.h * fit};
    }
    if (image.type == Image::Type::Sliced && !sprite->border.IsZero()) {
        const Placement p = Place(o, size);
        if (!p.visible) return;
        if (p.angle == 0) {
            DrawSliced(*sprite, src, image, p);
            return;
        }
    }
    DrawTexture(*sprite->texture, src, image, size);
}

void SceneRenderer::DrawSliced(const Sprite& sprite, const SDL_Rect& src, const Image& image, const Placement& p) {
    // Columns and rows of the picture: the border, the middle, the border.
    const Sprite::Border& b = sprite.border;
    const auto whole = [](float v) { return static_cast<int>(std::lround(v)); };
    const int l = std::clamp(whole(b.left), 0, src.w), r = std::clamp(whole(b.right), 0, src.w - l);
    const int t = std::clamp(whole(b.top), 0, src.h), bt = std::clamp(whole(b.bottom), 0, src.h - t);
    const std::array<int, 4> sx{src.x, src.x + l, src.x + src.w - r, src.x + src.w};
    const std::array<int, 4> sy{src.y, src.y + t, src.y + src.h - bt, src.y + src.h};
    // On screen the border keeps its canvas size (shrunk to fit a smaller rectangle); the
    // edges are whole pixels shared by neighbours, so no seam opens between pieces.
    const Vec2 scale = image.Owner()->WorldScale();
    const float px = m_view.scaleX * std::fabs(scale.x), py = m_view.scaleY * std::fabs(scale.y);
    const float fitX = l + r > 0 ? std::min(1.f, p.dst.w / ((l + r) * px)) : 1;
    const float fitY = t + bt > 0 ? std::min(1.f, p.dst.h / ((t + bt) * py)) : 1;
    const std::array<int, 4> dx{whole(p.dst.x), whole(p.dst.x + l * px * fitX), whole(p.dst.x + p.dst.w - r * px * fitX),
                                whole(p.dst.x + p.dst.w)};
    const std::array<int, 4> dy{whole(p.dst.y), whole(p.dst.y + t * py * fitY), whole(p.dst.y + p.dst.h - bt * py * fitY),
                                whole(p.dst.y + p.dst.h)};
    // One device copy serves every piece, at the scale the border is shown: the corners
    // are then copied pixel for pixel; the edges and the middle stretch whatever it is.
    float need = 0;
    for (size_t pass = 0; pass < 2; ++pass) {
        for (size_t row = 0; row < 3; ++row) {
            for (size_t col = 0; col < 3; ++col) {
                const SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                const SDL_Rect at{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                if (from.w <= 0 || from.h <= 0 || at.w <= 0 || at.h <= 0) continue;
                if (pass == 0) {
                    if (row != 1 && col != 1) {  // a corner (none: the canvas scale)
                        need = std::max({need, static_cast<float>(at.w) / from.w, static_cast<float>(at.h) / from.h});
                    }
                    continue;
                }
                Placement piece = p;
                piece.dst = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                             static_cast<float>(at.h)};
                DrawPlaced(*sprite.texture, from, image, piece, at, need, 1 + row * 3 + col);
            }
        }
    }
}

void SceneRenderer::DrawRawImage(const RawImage& image) {
    if (!image.texture) return;
    const SDL_Rect src{0, 0, image.texture->Width(), image.texture->Height()};
    DrawTexture(*image.texture, src, image, image.Owner()->Size());
}

void SceneRenderer::DrawText(const Text& text) {
    if (text.text.empty() || text.color.a <= 0) return;
    const SceneObject& o = *text.Owner();
    const int px = std::max(1, static_cast<int>(std::lround(text.fontSize * m_view.scaleY)));
    const int wrap = std::max(0, static_cast<int>(o.Size().x * m_view.scaleX));
    const TextRenderer::Rendered r = m_text.Label(text, px, wrap);
    if (!r.texture) return;
    // The label's own size, placed in the object's rectangle by its alignment and centred
    // vertically; laid out in the object's frame, so it turns and scales with it.
    const Vec2 size{r.width / m_view.scaleX, r.height / m_view.scaleY};  // canvas units
    const float room = o.Size().x - size.x;
    const float dx = text.align == Text::Align::Left ? -room / 2 : text.align == Text::Align::Right ? room / 2 : 0;
    Placement p = Place(o, size, {dx, 0});
    if (!p.visible) return;
    // Whole pixels: a label drawn at its rendered size stays sharp.
    p.dst.x = std::round(p.dst.x);
    p.dst.y = std::round(p.dst.y);
    Copy(r.texture, false, nullptr, p, text.color);
}

void SceneRenderer::DrawParticles(const ParticleEffect& effect) {
    if (!m_dot || effect.Particles().empty()) return;
    const Vec3 origin = effect.Owner()->Position();
    const float life = effect.lifetime > 0 ? effect.lifetime : 1;
    for (const auto& p : effect.Particles()) {
        const float f = std::clamp(p.age / life, 0.f, 1.f);
        const float a = effect.color.a * (1 - f);
        const float size = p.size * (1 - 0.5f * f);
        const float w = size * m_view.scaleX, h = size * m_view.scaleY;
        if (a <= 0 || w < 0.5f || h < 0.5f) continue;
        const SDL_FPoint c = m_view.ToPixels(origin.x + p.position.x, origin.y + p.position.y);
        const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
        SDL_SetTextureColorMod(m_dot, Channel(effect.color.r), Channel(effect.color.g), Channel(effect.color.b));
        SDL_SetTextureAlphaMod(m_dot, Channel(a));
        SDL_RenderCopyF(m_renderer, m_dot, nullptr, &dst);
    }
}

void SceneRenderer::DrawLabels(const std::vector<Gui::Label>& labels) {
    for (size_t i = 0; i < labels.size(); ++i) {
        const Gui::Label& l = labels[i];
        if (l.text.empty() || l.color.a <= 0) continue;
        const TextRenderer::Rendered r = m_text.GuiLabel(i, l.text, std::max(1, l.fontSize));
        if (!r.texture) continue;
        const SDL_Rect dst{static_cast<int>(l.rect.x), static_cast<int>(l.rect.y),
                           std::min(r.width, static_cast<int>(l.rect.w)), std::min(r.height, static_cast<int>(l.rect.h))};
        const SDL_Rect src{0, 0, dst.w, dst.h};
        SDL_SetTextureColorMod(r.texture, Channel(l.color.r), Channel(l.color.g), Channel(l.color.b));
        SDL_SetTextureAlphaMod(r.texture, Channel(l.color.a));
        SDL_RenderCopy(m_renderer, r.texture, &src, &dst);
    }
}

std::shared_ptr<Texture> SceneRenderer::Capture(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log::Raw(LogChannel::Warning, std::string("Cannot make an off-screen target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    const View saved = m_view;
    std::shared_ptr<Texture> result;
    if (SDL_SetRenderTarget(m_renderer, target) == 0) {
        // The screen's view of the canvas, squeezed or stretched to the target: the snapshot
        // is what the screen shows, bars included, at w x h.
        View view = ViewFor(std::max(1, Screen::Width()), std::max(1, Screen::Height()));
        const float kx = static_cast<float>(w) / std::max(1, Screen::Width());
        const float ky = static_cast<float>(h) / std::max(1, Screen::Height());
        view.scaleX *= kx;
        view.scaleY *= ky;
        view.left *= kx;
        view.top *= ky;
        DrawScene(view);
        auto texture = std::make_shared<Texture>(w, h);
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, texture->Pixels().data(), w * 4) == 0) {
            // The screen has no transparency; blending rounds the target's alpha a little
            // below full, which would make the snapshot a blended picture.
            std::vector<uint8_t>& px = texture->Pixels();
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 0xff;
            texture->SetWrap(Texture::Wrap::Clamp);
            texture->SetFilter(Texture::Filter::Linear);
            texture->Apply();
            result = std::move(texture);
        } else {
            Log::Raw(LogChannel::Warning, std::string("Cannot read the off-screen target: ") + SDL_GetError());
        }
    }
    SDL_SetRenderTarget(m_renderer, previous);
    m_view = saved;
    SDL_DestroyTexture(target);
    return result;
}

}  // namespace engine::sdl
