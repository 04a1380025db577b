#include "engine/backends/sdl/TextRenderer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/backends/sdl/DeviceTexture.h"
#include "engine/core/Log.h"
#include "engine/files/FileIO.h"
#include "engine/ui/Fonts.h"

namespace engine::sdl {

// What a label was rendered from, and the result.
struct TextRenderer::Entry {
    std::string text, file;
    int face = 0, size = 0, wrap = 0, box = 0, refSize = 0, refWrap = 0, refBox = 0;
    bool bold = false;
    Text::Align align = Text::Align::Center;
    std::unique_ptr<DeviceTexture> device;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;  // the renderer's frame that last drew it

    [[nodiscard]] bool Matches(const void* owner, const std::string& t, const Font& f, int px, bool b, int w,
                               int h, const FitReference& r, Text::Align a) const {
        return device && device->BelongsTo(owner) && size == px && bold == b && wrap == w && box == h &&
               refSize == r.pixelSize && refWrap == r.wrapWidth && refBox == r.boxHeight && align == a &&
               face == f.face && file == f.file && text == t;
    }
};

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::shared_ptr<const void> alive, bool software)
    : m_renderer(renderer), m_alive(std::move(alive)), m_software(software) {}

void TextRenderer::NextFrame() {
    if (++m_frame % kKeepFrames != 0) return;
    for (size_t i = 0; i < m_held.size();) {
        const auto entry = m_held[i].lock();
        if (entry && entry->device && entry->device->texture && m_frame - entry->lastFrame <= kKeepFrames) {
            ++i;
            continue;
        }
        // Forgotten: the next draw of the label renders it again.
        if (entry) entry->device.reset();
        m_held[i] = m_held.back();
        m_held.pop_back();
    }
}

TextRenderer::~TextRenderer() {
    m_gui.clear();
    for (auto& [key, open] : m_fonts) {
        if (open.font) TTF_CloseFont(open.font);
    }
}

TTF_Font* TextRenderer::FontFor(const Font& font, int pixelSize) {
    FontKey key{font.file, font.face};
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        OpenFont open;
        // Checked before the library opens it: a font path may name anything.
        const std::string refused =
            font.file.empty() ? "no file" : CheckRegularFile(font.file, FileCap::kFont);
        if (refused.empty()) open.font = TTF_OpenFontIndex(font.file.c_str(), pixelSize, font.face);
        open.size = pixelSize;
        if (!open.font) {
            Log::Raw(LogChannel::Warning, "Cannot open the font " + font.file + " (face " +
                                              std::to_string(font.face) +
                                              "): " + (refused.empty() ? TTF_GetError() : refused));
        }
        it = m_fonts.emplace(std::move(key), open).first;  // a failure is remembered too: reported once
    }
    OpenFont& f = it->second;
    if (!f.font) return nullptr;
    if (f.size != pixelSize) {
        if (TTF_SetFontSize(f.font, pixelSize) != 0) {
            Log::Raw(LogChannel::Warning, "Cannot size the font " + font.file + ": " + TTF_GetError());
            return nullptr;
        }
        f.size = pixelSize;
    }
    return f.font;
}

namespace {

// Bold is the regular face's picture with each row thickened rightwards by a tenth of the
// size, as SDL_ttf thickens a glyph, laid out as the regular face is. SDL_ttf's own bold
// style also widens every glyph's advance by that tenth where it is built without HarfBuzz
// (the browser build) and not where it is built with it (Debian's): the same label would
// stand wider in the browser.
int BoldOverhang(int pixelSize, bool bold) { return bold ? pixelSize / 10 : 0; }

// The wrap width that leaves room for the overhang.
int WrapFor(int wrapWidth, int pixelSize, bool bold) {
    return wrapWidth > 0 ? std::max(1, wrapWidth - BoldOverhang(pixelSize, bold)) : wrapWidth;
}

// `surface` (white, its coverage in alpha) thickened by `overhang` pixels: each pass adds a
// pixel's left neighbour to it, clamped. As wide as the regular label or as its ink reaches,
// whichever is wider. Frees `surface`; null when no copy can be made.
SDL_Surface* Embolden(SDL_Surface* surface, int overhang) {
    SDL_Surface* in = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!in) return nullptr;
    const int w = in->w + overhang, h = in->h;
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h, 0);
    int reach = in->w;
    for (int y = 0; y < h; ++y) {
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) + y * in->pitch);
        uint8_t* row = alpha.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < in->w; ++x) row[x] = static_cast<uint8_t>(src[x] >> 24);
        for (int pass = 0; pass < overhang; ++pass) {
            for (int x = w - 1; x > 0; --x) row[x] = static_cast<uint8_t>(std::min(255, row[x] + row[x - 1]));
        }
        for (int x = w - 1; x >= reach; --x) {
            if (row[x]) {
                reach = x + 1;
                break;
            }
        }
    }
    SDL_FreeSurface(in);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, reach, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        const uint8_t* row = alpha.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < reach; ++x) dst[x] = static_cast<uint32_t>(row[x]) << 24 | 0xffffffu;
    }
    return out;
}

// Whether `word` (no spaces) may break across lines: a run of ideographs has no spaces to
// break at, so it breaks anywhere; a word of letters or digits never should.
bool MayBreak(std::string_view word) {
    for (unsigned char c : word) {
        if (c >= 0xe0) return true;  // three- and four-byte UTF-8: CJK and beyond
    }
    return false;
}

// The lines `text` takes wrapped at `wrap` pixels with the font at its current size, as the
// wrapping measures them; 0 when a word that should not break is wider than a line.
int Lines(TTF_Font* f, const std::string& text, int wrap, bool* lone = nullptr) {
    const auto width = [f](const std::string& s) {
        int w = 0;
        return s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, nullptr) != 0 ? 0 : w;
    };
    int lines = 1;
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        if (width(word) > wrap && !MayBreak(word)) return 0;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && width(longer) > wrap) {
            ++lines;
            line = word;
        } else {
            line = longer;
        }
        if (end < text.size() && text[end] == '\n') {
            ++lines;
            line.clear();
        }
        start = end + 1;
    }
    // A last line of one word, left behind by the others.
    if (lone) *lone = lines > 1 && !line.empty() && line.find(' ') == std::string::npos && !MayBreak(line);
    return lines;
}

}  // namespace

int TextRenderer::FittedSize(TTF_Font* f, const std::string& text, int pixelSize, bool bold, int wrapWidth,
                             int boxHeight, const FitReference& reference) {
    // A label keeps the lines it has on the canvas at full size, where its box was laid out;
    // laid out whole words only, no more lines than its box holds (one line always fits: a
    // box lower than a line is the label's own business). A smaller picture rounds and
    // hints text a little wider or narrower than its box scaled; there, and for a longer
    // translation or a wider font, the label is shrunk in tenths, down to half, until it
    // fits: the same rule wherever it is drawn.
    if (wrapWidth <= 0 || boxHeight <= 0) return pixelSize;
    int designed = 0;
    if (reference.pixelSize > 0 && reference.wrapWidth > 0 && TTF_SetFontSize(f, reference.pixelSize) == 0) {
        designed = Lines(f, text, WrapFor(reference.wrapWidth, reference.pixelSize, bold));
        const int held = std::max(1, reference.boxHeight / std::max(1, TTF_FontLineSkip(f)));
        if (designed > held) designed = 0;  // laid out past its box: the box decides
    }
    int px = pixelSize;
    for (;;) {
        if (TTF_SetFontSize(f, px) != 0) break;
        const int held = std::max(1, boxHeight / std::max(1, TTF_FontLineSkip(f)));
        const int lines = Lines(f, text, WrapFor(wrapWidth, px, bold));
        if (lines > 0 && lines <= (designed > 0 ? designed : held)) break;
        const int smaller = std::max(pixelSize / 2, px * 9 / 10);
        if (smaller >= px || smaller < 1) break;
        px = smaller;
    }
    // A word left alone on the last line reads as a mistake: a label a little smaller that
    // keeps it with the others (a fifth smaller at most) is taken instead.
    int chosen = px;
    bool lone = false;
    const int lines = TTF_SetFontSize(f, px) == 0 ? Lines(f, text, WrapFor(wrapWidth, px, bold), &lone) : 0;
    for (int smaller = px - 1; lone && smaller >= std::max(1, px * 4 / 5); --smaller) {
        if (TTF_SetFontSize(f, smaller) != 0) break;
        const int fewer = Lines(f, text, WrapFor(wrapWidth, smaller, bold));
        if (fewer > 0 && fewer < lines) {
            chosen = smaller;
            break;
        }
    }
    TTF_SetFontSize(f, chosen);  // the face is left at the size chosen
    return chosen;
}

TextRenderer::Rendered TextRenderer::Refresh(std::shared_ptr<void>& slot, const std::string& text,
                                             const Font& font, int pixelSize, bool bold, int wrapWidth,
                                             int boxHeight, const FitReference& reference,
                                             Text::Align align) {
    auto* entry = static_cast<Entry*>(slot.get());
    if (entry && entry->Matches(this, text, font, pixelSize, bold, wrapWidth, boxHeight, reference, align)) {
        entry->lastFrame = m_frame;
        return {entry->device->texture, entry->width, entry->height, entry->device->serial};
    }
    if (!entry) {
        auto fresh = std::make_shared<Entry>();
        entry = fresh.get();
        slot = std::move(fresh);
    }
    entry->lastFrame = m_frame;
    entry->text = text;
    entry->file = font.file;
    entry->face = font.face;
    entry->size = pixelSize;
    entry->bold = bold;
    entry->wrap = wrapWidth;
    entry->box = boxHeight;
    entry->refSize = reference.pixelSize;
    entry->refWrap = reference.wrapWidth;
    entry->refBox = reference.boxHeight;
    entry->align = align;
    entry->device.reset();
    entry->width = entry->height = 0;

    const Font* used = &font;
    TTF_Font* f = FontFor(font, pixelSize);
    const auto defaultFont = Fonts::Default();
    if (!f) {
        used = defaultFont.get();
        if (used->file != font.file || used->face != font.face) f = FontFor(*used, pixelSize);
    }
    int size = pixelSize;
    if (f && !text.empty()) {
        size = FittedSize(f, text, pixelSize, bold, wrapWidth, boxHeight, reference);
        if (size != pixelSize) f = FontFor(*used, size);
    }
    // The entry now describes the request; without a font or a text it draws nothing,
    // and is not retried until the request changes.
    entry->device = std::make_unique<DeviceTexture>(nullptr, this, m_alive);
    if (!f || text.empty()) return {};
    TTF_SetFontWrappedAlign(f, align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, WrapFor(wrapWidth, size, bold))));
    if (surface && bold) surface = Embolden(surface, BoldOverhang(size, true));
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    entry->width = surface->w;
    entry->height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry->device->texture = texture;
    if (m_software) m_held.push_back(std::static_pointer_cast<Entry>(slot));
    return {texture, entry->width, entry->height, entry->device->serial};
}

TextRenderer::Rendered TextRenderer::Label(const Text& text, int pixelSize, int wrapWidth, int boxHeight,
                                           FitReference reference) {
    const auto font = text.font ? text.font : Fonts::Default();
    return Refresh(text.cache.handle, text.text, *font, pixelSize, text.bold, wrapWidth, boxHeight, reference,
                   text.align);
}

TextRenderer::Rendered TextRenderer::GuiLabel(size_t slot, const std::string& text, int pixelSize) {
    if (slot >= m_gui.size()) m_gui.resize(slot + 1);
    const auto font = Fonts::Default();
    return Refresh(m_gui[slot], text, *font, pixelSize, false, 0, 0, {}, Text::Align::Left);
}

}  // namespace engine::sdl
