#include "engine/backends/sdl/DrawList.h"

#include <utility>

namespace engine::sdl {

bool DrawList::Command::operator==(const Command& o) const noexcept {
    auto same = [](const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    return kind == o.kind && blend == o.blend && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && whole == o.whole && texture == o.texture &&
           serial == o.serial && (whole || SDL_RectEquals(&source, &o.source)) && same(dst, o.dst) && angle == o.angle;
}

void DrawList::Fill(const SDL_FRect* dst, SDL_Color color, SDL_BlendMode blend) {
    Command c;
    c.kind = Command::Kind::Fill;
    c.blend = blend;
    c.color = color;
    if (dst) {
        c.whole = false;
        c.dst = *dst;
    }
    m_commands.push_back(c);
}

void DrawList::Copy(SDL_Texture* texture, uint64_t serial, const SDL_Rect* source, const SDL_FRect& dst, float angle,
                    SDL_Color color, SDL_BlendMode blend) {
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
    c.dst = dst;
    c.angle = angle;
    m_commands.push_back(c);
}

bool DrawList::Covers(const Command& c, int w, int h) noexcept {
    if (c.blend != SDL_BLENDMODE_NONE || c.angle != 0) return false;
    if (c.kind == Command::Kind::Fill && c.whole) return true;
    // As the renderer places it: whole pixels, truncated.
    const int x = static_cast<int>(c.dst.x), y = static_cast<int>(c.dst.y);
    return x <= 0 && y <= 0 && x + static_cast<int>(c.dst.w) >= w && y + static_cast<int>(c.dst.h) >= h;
}

void DrawList::Run(const Command& c) const {
    if (c.kind == Command::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(m_renderer, c.blend);
        SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        if (c.whole) SDL_RenderClear(m_renderer);
        else SDL_RenderFillRectF(m_renderer, &c.dst);
        return;
    }
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
    const SDL_Rect* source = c.whole ? nullptr : &c.source;
    if (c.angle == 0) SDL_RenderCopyF(m_renderer, c.texture, source, &c.dst);
    else SDL_RenderCopyExF(m_renderer, c.texture, source, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
}

void DrawList::Play(bool kept) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (kept) {
        const bool shown = m_shown && w == m_lastW && h == m_lastH && m_commands == m_last;
        std::swap(m_commands, m_last);
        m_shown = true;
        m_lastW = w;
        m_lastH = h;
        if (shown) return;
    }
    const std::vector<Command>& commands = kept ? m_last : m_commands;
    size_t begin = commands.size();
    while (begin > 0 && !Covers(commands[begin - 1], w, h)) --begin;
    if (begin > 0) --begin;  // the last command that covers the target: what lies below is hidden
    for (size_t i = begin; i < commands.size(); ++i) Run(commands[i]);
}

}  // namespace engine::sdl
