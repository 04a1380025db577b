#include "engine/backends/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::sdl {

// If the renderer cannot be queried, m_software stays false and ClipShifts then reports no copy as
// affected by clipping.
DrawList::DrawList(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Equal commands must paint the same pixels, since Damage skips them. The serial tells apart two
// textures that had the same address in turn; source is ignored when whole is set, as Run does not
// read it then.
bool DrawList::Command::operator==(const Command& o) const noexcept {
    auto same = [](const SDL_FRect& a, const SDL_FRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    return kind == o.kind && blend == o.blend && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && whole == o.whole && texture == o.texture &&
           serial == o.serial && (whole || SDL_RectEquals(&source, &o.source)) && same(dst, o.dst) &&
           angle == o.angle;
}

namespace {

// Whole pixels whose edges are the rounded edges of `r`: renderers truncate a rectangle's
// corner and size each on its own, which loses the last column of one that starts and ends
// between pixels, and a recording compared at whole pixels tells apart only what differs on
// screen.
SDL_FRect Snapped(const SDL_FRect& r) noexcept {
    if (!std::isfinite(r.x + r.y + r.w + r.h)) return r;
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

}  // namespace

void DrawList::Fill(const SDL_FRect* dst, SDL_Color color, SDL_BlendMode blend) {
    Command c;
    c.kind = Command::Kind::Fill;
    c.blend = blend;
    c.color = color;
    if (dst) {
        c.whole = false;
        c.dst = Snapped(*dst);
    }
    m_commands.push_back(c);
}

void DrawList::Copy(SDL_Texture* texture, uint64_t serial, const SDL_Rect* source, const SDL_FRect& dst,
                    float angle, SDL_Color color, SDL_BlendMode blend) {
    Command c;
    c.kind = Command::Kind::Copy;
    c.blend = blend;
    c.color = color;
    c.texture = texture;
    c.serial = serial;
    if (source) {
        c.whole = false;
        c.source = *source;
    }
    // A turned copy keeps its fractions: it is not drawn on whole pixels anyway.
    c.dst = angle == 0 ? Snapped(dst) : dst;
    c.angle = angle;
    m_commands.push_back(c);
}

namespace {

// Past half the target, clipping saves little over drawing it whole.
bool Small(const SDL_Rect& area, int w, int h) noexcept {
    // 64-bit products keep large targets from overflowing. On 540 x 960, an area of 540 x 480
    // still counts as small, 540 x 481 does not.
    return static_cast<int64_t>(area.w) * area.h * 2 <= static_cast<int64_t>(w) * h;
}

}  // namespace

SDL_Rect DrawList::Bounds(const Command& c, int w, int h) noexcept {
    const SDL_Rect target{0, 0, w, h};
    if (c.kind == Command::Kind::Fill && c.whole) return target;
    // One infinite or NaN term spoils the sum, so a single test catches them all; such a command
    // is taken to touch everything.
    if (!std::isfinite(c.dst.x + c.dst.y + c.dst.w + c.dst.h + c.angle)) return target;
    float x0 = std::min(c.dst.x, c.dst.x + c.dst.w), x1 = std::max(c.dst.x, c.dst.x + c.dst.w);
    float y0 = std::min(c.dst.y, c.dst.y + c.dst.h), y1 = std::max(c.dst.y, c.dst.y + c.dst.h);
    if (c.angle != 0) {
        // Turned about its centre: within the circle through its corners.
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::hypot(x1 - x0, y1 - y0) / 2;
        x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    }
    // A pixel beyond on each side: renderers round edges their own ways.
    const float limit = 1e6f;
    // Clamping first keeps the conversion to int defined for huge coordinates. With x 10.5 and
    // width 20, the edges 10.5 and 30.5 become 9 and 32.
    const auto low = [&](float v) { return static_cast<int>(std::floor(std::clamp(v, -limit, limit))) - 1; };
    const auto high = [&](float v) { return static_cast<int>(std::ceil(std::clamp(v, -limit, limit))) + 1; };
    const SDL_Rect box{low(x0), low(y0), high(x1) - low(x0), high(y1) - low(y0)};
    SDL_Rect on{};
    return SDL_IntersectRect(&box, &target, &on) ? on : SDL_Rect{};
}

bool DrawList::Covers(const Command& c, const SDL_Rect& area) noexcept {
    // Without blending, the command replaces what lies under it, even where its own pixels are
    // transparent.
    if (c.blend != SDL_BLENDMODE_NONE || c.angle != 0) return false;
    if (c.kind == Command::Kind::Fill && c.whole) return true;
    // The pixels it surely fills: those the renderer's truncation to whole pixels keeps and
    // whose centres lie inside.
    const auto trunc = [](float v) { return static_cast<int>(v); };
    // With x 10.5 and width 20, left is 11 and right is min(10 + 20, 30) = 30, so columns 11 to 29
    // count as filled.
    const int left = std::max(trunc(c.dst.x), static_cast<int>(std::ceil(c.dst.x)));
    const int top = std::max(trunc(c.dst.y), static_cast<int>(std::ceil(c.dst.y)));
    const int right =
        std::min(trunc(c.dst.x) + trunc(c.dst.w), static_cast<int>(std::floor(c.dst.x + c.dst.w)));
    const int bottom =
        std::min(trunc(c.dst.y) + trunc(c.dst.h), static_cast<int>(std::floor(c.dst.y + c.dst.h)));
    return left <= area.x && top <= area.y && right >= area.x + area.w && bottom >= area.y + area.h;
}

// No value asks for a full redraw; an empty rectangle means that nothing changed.
std::optional<SDL_Rect> DrawList::Damage(const std::vector<Command>& was, const std::vector<Command>& now,
                                         int w, int h) {
    // What both play first and last leaves the same pixels; the commands between, old and
    // new, touch all that may differ.
    size_t head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
    // Stopping the tail at the head keeps a command from being counted twice. From A B C D to A X
    // C D, head is 1 and tail 2, leaving the bounds of B and X.
    size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ++tail;
    }
    SDL_Rect damage{};
    const auto add = [&](const std::vector<Command>& commands) {
        for (size_t i = head; i + tail < commands.size(); ++i) {
            const SDL_Rect b = Bounds(commands[i], w, h);
            if (SDL_RectEmpty(&b)) continue;
            if (SDL_RectEmpty(&damage)) damage = b;
            else SDL_UnionRect(&damage, &b, &damage);
        }
    };
    add(was);
    add(now);
    if (!Small(damage, w, h)) return std::nullopt;
    return damage;
}

// Index of the last command that hides everything beneath it in the area, or 0 when none does;
// playing can start there.
size_t DrawList::Below(const std::vector<Command>& commands, const SDL_Rect& area) noexcept {
    size_t begin = commands.size();
    while (begin > 0 && !Covers(commands[begin - 1], area)) --begin;
    return begin > 0 ? begin - 1 : 0;
}

// Whether clipping could change the pixels of this copy: on the software renderer, one that is
// turned or scaled, or whose texture size cannot be read.
bool DrawList::ClipShifts(const Command& c) const noexcept {
    if (!m_software || c.kind != Command::Kind::Copy) return false;
    if (c.angle != 0) return true;
    int w = c.source.w, h = c.source.h;
    if (c.whole && SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0) return true;
    // Placed as the software renderer places it: whole pixels, truncated.
    return w != static_cast<int>(c.dst.w) || h != static_cast<int>(c.dst.h);
}

void DrawList::Run(const Command& c, const SDL_Rect* clip) const {
    if (c.kind == Command::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(m_renderer, c.blend);
        SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        // Clearing ignores the clip: within one, the clipped part is filled.
        if (c.whole && clip) SDL_RenderFillRect(m_renderer, clip);
        else if (c.whole) SDL_RenderClear(m_renderer);
        else SDL_RenderFillRectF(m_renderer, &c.dst);
        return;
    }
    // Colour, alpha and blend mode stay on the texture, so each copy sets them again in case
    // another command drew the same texture differently.
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
    const SDL_Rect* source = c.whole ? nullptr : &c.source;
    if (c.angle == 0) SDL_RenderCopyF(m_renderer, c.texture, source, &c.dst);
    else SDL_RenderCopyExF(m_renderer, c.texture, source, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
}

void DrawList::PlayOver(const std::vector<Command>& commands, const SDL_Rect& area, bool clipped) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const size_t begin = Below(commands, area);
    if (clipped) SDL_RenderSetClipRect(m_renderer, &area);
    for (size_t i = begin; i < commands.size(); ++i) {
        if (!clipped) {
            Run(commands[i], nullptr);
            continue;
        }
        // Bounds may be too large but not too small, so a skipped command has nothing to paint in
        // the area.
        const SDL_Rect b = Bounds(commands[i], w, h);
        if (SDL_HasIntersection(&b, &area)) Run(commands[i], &area);
    }
    if (clipped) SDL_RenderSetClipRect(m_renderer, nullptr);
}

bool DrawList::Play(bool kept) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const SDL_Rect target{0, 0, w, h};
    m_played = target;
    if (!kept) {
        PlayOver(m_commands, target, false);
        return true;
    }
    const std::optional<SDL_Rect> damage =
        m_shown && w == m_lastW && h == m_lastH ? Damage(m_last, m_commands, w, h) : std::nullopt;
    std::swap(m_commands, m_last);
    m_shown = true;
    m_lastW = w;
    m_lastH = h;
    if (damage && !SDL_RectEmpty(&*damage)) {
        // Copies that clipping would draw otherwise are drawn whole: the area grows to hold
        // them, and what they lie on.
        SDL_Rect area = *damage;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = Below(m_last, area); i < m_last.size(); ++i) {
                const SDL_Rect b = Bounds(m_last[i], w, h);
                SDL_Rect both{};
                if (!SDL_HasIntersection(&b, &area) || !ClipShifts(m_last[i])) continue;
                SDL_UnionRect(&area, &b, &both);
                if (SDL_RectEquals(&both, &area)) continue;
                area = both;
                grew = true;
            }
        }
        if (Small(area, w, h)) {
            PlayOver(m_last, area, true);
            m_played = area;
            return true;
        }
    }
    if (damage && SDL_RectEmpty(&*damage)) {
        m_played = {};
        return false;
    }
    PlayOver(m_last, target, false);
    return true;
}

}  // namespace engine::sdl
