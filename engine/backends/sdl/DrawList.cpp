#include "engine/backends/sdl/DrawList.h"

#include <algorithm>

namespace engine::sdl {

bool DrawList::Command::operator==(const Command& o) const noexcept {
    auto same = [](const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    return kind == o.kind && blend == o.blend && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && whole == o.whole && texture == o.texture &&
           serial == o.serial && (whole || SDL_RectEquals(&source, &o.source)) && same(dst, o.dst) && angle == o.angle;
}

DrawList::~DrawList() {
    if (m_kept) SDL_DestroyTexture(m_kept);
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

void DrawList::Run(size_t begin, size_t end) const {
    for (size_t i = begin; i < end; ++i) {
        const Command& c = m_commands[i];
        if (c.kind == Command::Kind::Fill) {
            SDL_SetRenderDrawBlendMode(m_renderer, c.blend);
            SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            if (c.whole) SDL_RenderClear(m_renderer);
            else SDL_RenderFillRectF(m_renderer, &c.dst);
            continue;
        }
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        const SDL_Rect* source = c.whole ? nullptr : &c.source;
        if (c.angle == 0) SDL_RenderCopyF(m_renderer, c.texture, source, &c.dst);
        else SDL_RenderCopyExF(m_renderer, c.texture, source, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
    }
}

bool DrawList::KeepPicture(int w, int h) {
    if (m_kept && m_keptW == w && m_keptH == h) return true;
    if (m_kept) SDL_DestroyTexture(m_kept);
    m_kept = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    m_keptW = w;
    m_keptH = h;
    m_keptEnd = 0;
    return m_kept != nullptr;
}

void DrawList::Play(bool keep) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    size_t begin = m_commands.size();
    while (begin > 0 && !Covers(m_commands[begin - 1], w, h)) --begin;
    if (begin > 0) --begin;  // the last command that covers the target: what lies below is hidden
    if (!keep) {
        Run(begin, m_commands.size());
        return;
    }
    // The commands this frame shares with the last, from the first.
    const size_t same = static_cast<size_t>(
        std::mismatch(m_commands.begin(), m_commands.begin() + static_cast<ptrdiff_t>(std::min(m_commands.size(), m_last.size())),
                      m_last.begin())
            .first -
        m_commands.begin());
    const bool kept = m_kept && m_keptW == w && m_keptH == h && m_keptEnd > begin && m_keptEnd <= same;
    size_t from = begin;
    const bool worth = begin < m_commands.size() && Covers(m_commands[begin], w, h) && same > begin + kWorthKeeping;
    if (kept || (worth && KeepPicture(w, h))) {
        SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
        if (!kept || same > m_keptEnd) {
            // The kept picture is made, or grows, up to the first change.
            SDL_SetRenderTarget(m_renderer, m_kept);
            Run(kept ? m_keptEnd : begin, same);
            m_keptEnd = same;
            SDL_SetRenderTarget(m_renderer, screen);
        }
        SDL_SetTextureColorMod(m_kept, 255, 255, 255);
        SDL_SetTextureAlphaMod(m_kept, 255);
        SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
        from = m_keptEnd;
    } else {
        m_keptEnd = 0;
    }
    Run(from, m_commands.size());
    std::swap(m_commands, m_last);
}

}  // namespace engine::sdl
