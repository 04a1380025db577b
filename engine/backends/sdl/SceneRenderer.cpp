#include "engine/backends/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/Resample.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace engine::sdl {
namespace {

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

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    : m_renderer(renderer),
      m_alive(std::make_shared<int>(0)),
      m_software(IsSoftware(renderer)),
      m_text(renderer, m_alive, m_software),
      m_textures(renderer, m_alive, m_software, [this] { DrawRoots(); }),
      m_scaled(renderer, m_alive),
      m_list(renderer) {
    const Uint32 white = 0xffffffffu;
    m_white = MakeTexture(renderer, 1, 1, &white);
    m_dot = MakeDot(renderer);
}

SceneRenderer::~SceneRenderer() {
    if (m_white) SDL_DestroyTexture(m_white);
    if (m_dot) SDL_DestroyTexture(m_dot);
}

bool SceneRenderer::DrawFrame(const View& view, const std::vector<Gui::Label>& labels) {
    Record(view);
    RecordLabels(labels);
    return m_list.Play(m_targetKept);
}

void SceneRenderer::Record(const View& view) {
    m_view = view;
    m_textures.NextFrame(view.scaleX, m_capturing);
    m_scaled.NextFrame();
    if (!m_capturing) m_text.NextFrame();
    SDL_GetRendererOutputSize(m_renderer, &m_targetW, &m_targetH);
    m_list.Begin();
    m_list.Fill(nullptr, {0, 0, 0, 255}, SDL_BLENDMODE_NONE);
    m_backdrop.reset();
    DrawRoots();
    // The bars beside the canvas continue the screen's own background rather than black.
    if (m_backdrop) m_list.SetFirstFill(*m_backdrop);
}

void SceneRenderer::DrawRoots() {
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) DrawObject(*roots[i]);
}

void SceneRenderer::DrawFullScreen(Texture& texture) {
    m_list.Forget();
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    DeviceTexture* d = m_textures.Get(texture, 1);
    if (!d) return;
    SDL_SetTextureBlendMode(d->texture, d->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(m_renderer, d->texture, nullptr, nullptr);
}

void SceneRenderer::DrawObject(SceneObject& o) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    // The focus ring marks the live screen: a snapshot of the screen leaves it out.
    if (m_capturing && o.GetComponent<FocusRing>() != nullptr) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->Enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c)) DrawImage(*image);
        else if (m_textures.Planning()) continue;  // only pictures from files are read ahead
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

bool SceneRenderer::CoversCanvas(const SDL_FRect& r) const noexcept {
    // Half a pixel of slack: the canvas's own edges need not fall on whole pixels.
    const float left = m_view.left, top = m_view.top;
    const float right = left + Canvas::kWidth * m_view.scaleX, bottom = top + Canvas::kHeight * m_view.scaleY;
    return r.x <= left + 0.5f && r.y <= top + 0.5f && r.x + r.w >= right - 0.5f && r.y + r.h >= bottom - 0.5f;
}

void SceneRenderer::Copy(SDL_Texture* texture, uint64_t serial, bool opaque, const SDL_Rect* source,
                         const Placement& p, Color color) {
    const Uint8 alpha = Channel(color.a);
    m_list.Copy(texture, serial, source, p.dst, p.angle,
                {Channel(color.r), Channel(color.g), Channel(color.b), alpha},
                opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

namespace {

// Whole pixels whose edges are the rounded edges of `r`, so neighbours still meet.
SDL_Rect Snap(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void SceneRenderer::DrawTexture(Texture& texture, const SDL_Rect& source, const Graphic& graphic, Vec2 size) {
    if (graphic.color.a <= 0 || source.w <= 0 || source.h <= 0) return;
    const Placement p = Place(*graphic.Owner(), size);
    if (!p.visible) return;
    const float need =
        std::max(p.dst.w / static_cast<float>(source.w), p.dst.h / static_cast<float>(source.h));
    DrawPlaced(texture, source, graphic, p, Snap(p.dst), need, 0);
}

void SceneRenderer::DrawPlaced(Texture& texture, const SDL_Rect& source, const Graphic& graphic,
                               const Placement& p, const SDL_Rect& at, float need, size_t piece) {
    if (m_textures.Planning()) {
        m_textures.Note(texture, need);
        return;
    }
    // On the software renderer, unturned: a plain part is filled, and a picture drawn at a
    // steady size is copied from a copy scaled once to that size. Both are drawn from what
    // the device holds, even when the picture's own pixels were dropped; failing both, from
    // the pixels, read again if they were dropped (perhaps at another scale).
    const bool flat = m_software && p.angle == 0 && at.w > 0 && at.h > 0;
    // A snapshot is drawn once at its own size: it neither keeps copies nor counts as a
    // change of the size a picture is drawn at.
    const bool keep = flat && !m_capturing && ScaledCopies::Steady(graphic, piece, at);
    const bool whole = at.x <= 0 && at.y <= 0 && at.x + at.w >= m_targetW && at.y + at.h >= m_targetH;
    auto fromHeld = [&](const DeviceTexture& held) {
        const SDL_Rect from = DeviceTextures::OnDevice(texture, held.scale, source);
        if (flat && held.runs.Draw(m_list, from, at, graphic.color)) return true;
        const DeviceTexture* kept = keep && ScaledCopies::Worth(from, at, piece, whole)
                                        ? m_scaled.Find(held, from, at.w, at.h)
                                        : nullptr;
        if (kept) CopyScaled(*kept, held.OpaqueIn(from), at, p, graphic.color);
        return kept != nullptr;
    };
    const DeviceTexture* held = m_textures.Find(texture, need);
    if (held && fromHeld(*held)) return;
    DeviceTexture* device = m_textures.Get(texture, need);
    if (!device || (device != held && fromHeld(*device))) return;
    const SDL_Rect from = DeviceTextures::OnDevice(texture, device->scale, source);
    const bool opaque = device->OpaqueIn(from);
    const DeviceTexture* scaled = keep && ScaledCopies::Worth(from, at, piece, whole)
                                      ? m_scaled.Make(*device, from, at.w, at.h, whole)
                                      : nullptr;
    if (scaled) CopyScaled(*scaled, opaque, at, p, graphic.color);
    // Scaled on the fly onto the same whole pixels a kept copy would cover.
    else if (flat) CopyScaled(*device, opaque, at, p, graphic.color, &from);
    else Copy(device->texture, device->serial, opaque, &from, p, graphic.color);
}

void SceneRenderer::CopyScaled(const DeviceTexture& scaled, bool opaque, const SDL_Rect& at,
                               const Placement& p, Color color, const SDL_Rect* source) {
    Placement exact = p;
    exact.dst = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                 static_cast<float>(at.h)};
    const bool stretched = source && (source->w != at.w || source->h != at.h);
    if (m_software && stretched && opaque && Channel(color.a) == 255 && p.angle == 0) {
        // A tint makes the software renderer stretch through a frame-sized temporary
        // surface. An opaque picture is stretched straight into the target instead and the
        // tint multiplied over it after: the same pixels.
        Copy(scaled.texture, scaled.serial, opaque, source, exact, Color{1, 1, 1, 1});
        if (Channel(color.r) != 255 || Channel(color.g) != 255 || Channel(color.b) != 255) {
            m_list.Fill(&exact.dst, {Channel(color.r), Channel(color.g), Channel(color.b), 255},
                        SDL_BLENDMODE_MOD);
        }
        return;
    }
    Copy(scaled.texture, scaled.serial, opaque, source, exact, color);
}

void SceneRenderer::DrawImage(const Image& image) {
    if (image.color.a <= 0) return;
    const SceneObject& o = *image.Owner();
    const Sprite* sprite = image.sprite.get();
    if (!sprite || !sprite->texture) {
        const Placement p = Place(o, o.Size());
        if (!p.visible || m_textures.Planning()) return;
        if (p.angle != 0) {
            Copy(m_white, 0, true, nullptr, p, image.color);
            return;
        }
        const Color& c = image.color;
        const SDL_Color fill{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        m_list.Fill(&p.dst, fill, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (fill.a == 255 && CoversCanvas(p.dst)) m_backdrop = fill;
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

void SceneRenderer::DrawSliced(const Sprite& sprite, const SDL_Rect& src, const Image& image,
                               const Placement& p) {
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
    const std::array<int, 4> dx{whole(p.dst.x), whole(p.dst.x + l * px * fitX),
                                whole(p.dst.x + p.dst.w - r * px * fitX), whole(p.dst.x + p.dst.w)};
    const std::array<int, 4> dy{whole(p.dst.y), whole(p.dst.y + t * py * fitY),
                                whole(p.dst.y + p.dst.h - bt * py * fitY), whole(p.dst.y + p.dst.h)};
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
                        need = std::max(
                            {need, static_cast<float>(at.w) / from.w, static_cast<float>(at.h) / from.h});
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
    const int box = std::max(0, static_cast<int>(o.Size().y * m_view.scaleY));
    const TextRenderer::Rendered r = m_text.Label(
        text, px, wrap, box, {text.fontSize, static_cast<int>(o.Size().x), static_cast<int>(o.Size().y)});
    if (!r.texture) return;
    // The label's own size, placed in the object's rectangle by its alignment and centred
    // vertically; laid out in the object's frame, so it turns and scales with it.
    const Vec2 size{r.width / m_view.scaleX, r.height / m_view.scaleY};  // canvas units
    const float room = o.Size().x - size.x;
    const float dx = text.align == Text::Align::Left    ? -room / 2
                     : text.align == Text::Align::Right ? room / 2
                                                        : 0;
    Placement p = Place(o, size, {dx, 0});
    if (!p.visible) return;
    // Whole pixels: a label drawn at its rendered size stays sharp.
    p.dst.x = std::round(p.dst.x);
    p.dst.y = std::round(p.dst.y);
    Copy(r.texture, r.serial, false, nullptr, p, text.color);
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
        m_list.Copy(m_dot, 0, nullptr, dst, 0,
                    {Channel(effect.color.r), Channel(effect.color.g), Channel(effect.color.b), Channel(a)},
                    SDL_BLENDMODE_BLEND);
    }
}

void SceneRenderer::RecordLabels(const std::vector<Gui::Label>& labels) {
    for (size_t i = 0; i < labels.size(); ++i) {
        const Gui::Label& l = labels[i];
        if (l.text.empty() || l.color.a <= 0) continue;
        const TextRenderer::Rendered r = m_text.GuiLabel(i, l.text, std::max(1, l.fontSize));
        if (!r.texture) continue;
        const SDL_Rect dst{static_cast<int>(l.rect.x), static_cast<int>(l.rect.y),
                           std::min(r.width, static_cast<int>(l.rect.w)),
                           std::min(r.height, static_cast<int>(l.rect.h))};
        const SDL_Rect src{0, 0, dst.w, dst.h};
        const SDL_FRect at{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                           static_cast<float>(dst.h)};
        m_list.Copy(r.texture, r.serial, &src, at, 0,
                    {Channel(l.color.r), Channel(l.color.g), Channel(l.color.b), Channel(l.color.a)},
                    SDL_BLENDMODE_BLEND);
    }
}

namespace {
// Reads of pixels back from the render device in this engine's run.
struct PixelReadCount {
    uint64_t n = 0;
};
}  // namespace

uint64_t SceneRenderer::PixelReads() { return Engine::Current().Context().Get<PixelReadCount>().n; }

bool SceneRenderer::ReadPixels(SDL_Renderer* renderer, int w, uint8_t* rgba) {
    ++Engine::Current().Context().Get<PixelReadCount>().n;
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba, w * 4) == 0;
}

namespace {

// The screen has no transparency; blending rounds the target's alpha a little below full,
// which would make the snapshot a blended picture.
void MakeOpaque(std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0xff;
}

}  // namespace

std::shared_ptr<Texture> SceneRenderer::Capture(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log::Raw(LogChannel::Warning, std::string("Cannot make an off-screen target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    const View saved = m_view;
    std::shared_ptr<Texture> result;
    if (SDL_SetRenderTarget(m_renderer, target) == 0) {
        // The canvas over the whole target: a snapshot is shown stretched over a picture
        // the size of the canvas, so it must hold the canvas alone, whatever the screen's
        // shape and its bars. Each axis keeps the resolution the screen's shape gives it.
        View view;
        view.scaleX = static_cast<float>(w) / Canvas::kWidth;
        view.scaleY = static_cast<float>(h) / Canvas::kHeight;
        m_capturing = true;
        Record(view);
        m_capturing = false;
        m_list.Play(false);
        if (!m_software) {
            // A GPU would wait for the frame to finish to read it back.
            result = KeepOnDevice(target, w, h);
            target = nullptr;  // the result's own now
        } else {
            auto texture = std::make_shared<Texture>(w, h);
            if (ReadPixels(m_renderer, w, texture->Pixels().data())) {
                MakeOpaque(texture->Pixels());
                texture->SetWrap(Texture::Wrap::Clamp);
                texture->SetFilter(Texture::Filter::Linear);
                texture->Apply();
                result = std::move(texture);
            } else {
                Log::Raw(LogChannel::Warning,
                         std::string("Cannot read the off-screen target: ") + SDL_GetError());
            }
        }
    }
    SDL_SetRenderTarget(m_renderer, previous);
    m_view = saved;
    if (target) SDL_DestroyTexture(target);
    return result;
}

std::shared_ptr<Texture> SceneRenderer::KeepOnDevice(SDL_Texture* target, int w, int h) {
    // Full alpha, on the device: the colours stay, the alpha becomes the fill's.
    const SDL_BlendMode alphaOnly =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
    if (SDL_SetRenderDrawBlendMode(m_renderer, alphaOnly) == 0) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(m_renderer, nullptr);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // Its pixels, should anything ask for them, are read back then: the device copy is the
    // picture.
    auto device = std::make_shared<std::weak_ptr<DeviceTexture>>();
    auto texture =
        std::make_shared<Texture>(w, h,
                                  [renderer = m_renderer, alive = std::weak_ptr<const void>(m_alive), device,
                                   w, h](const PixelTarget& to) {
                                      const auto held = device->lock();
                                      if (alive.expired() || !held || !held->texture) return false;
                                      SDL_Texture* previous = SDL_GetRenderTarget(renderer);
                                      std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
                                      const bool read = SDL_SetRenderTarget(renderer, held->texture) == 0 &&
                                                        ReadPixels(renderer, w, rgba.data());
                                      SDL_SetRenderTarget(renderer, previous);
                                      if (!read) return false;
                                      MakeOpaque(rgba);
                                      ResamplePixels(rgba.data(), w, h, static_cast<size_t>(w) * 4, to);
                                      return true;
                                  });
    texture->SetWrap(Texture::Wrap::Clamp);
    texture->SetFilter(Texture::Filter::Linear);
    *device = m_textures.Adopt(*texture, target, true);
    return texture;
}

}  // namespace engine::sdl
