#include "engine/backends/sdl/TextRenderer.h"

#include <algorithm>
#include <string_view>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/backends/sdl/DeviceTexture.h"
#include "engine/ui/Fonts.h"

namespace engine::sdl {

// What a label was rendered from, and the result.
struct TextRenderer::Entry {
    std::string text, file;
    int face = 0, size = 0, wrap = 0, box = 0;
    bool bold = false;
    Text::Align align = Text::Align::Center;
    std::unique_ptr<DeviceTexture> device;
    int width = 0, height = 0;

    [[nodiscard]] bool Matches(const void* owner, const std::string& t, const Font& f, int px, bool b, int w,
                               int h, Text::Align a) const {
        return device && device->BelongsTo(owner) && size == px && bold == b && wrap == w && box == h &&
               align == a && face == f.face && file == f.file && text == t;
    }
};

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::shared_ptr<const void> alive)
    : m_renderer(renderer), m_alive(std::move(alive)) {}

TextRenderer::~TextRenderer() {
    m_gui.clear();
    for (auto& [key, open] : m_fonts) {
        if (open.font) TTF_CloseFont(open.font);
    }
}

TTF_Font* TextRenderer::FontFor(const Font& font, int pixelSize, bool bold) {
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
    const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (f.style != style) {
        TTF_SetFontStyle(f.font, style);
        f.style = style;
    }
    return f.font;
}

namespace {

// Whether `word` (no spaces) may break across lines: a run of ideographs has no spaces to
// break at, so it breaks anywhere; a word of letters or digits never should.
bool MayBreak(std::string_view word) {
    for (unsigned char c : word) {
        if (c >= 0xe0) return true;  // three- and four-byte UTF-8: CJK and beyond
    }
    return false;
}

// Whether `text`, wrapped at `wrap` pixels with the font at its current size, keeps every
// word whole on one line and needs no more lines than `box` pixels of height hold (one
// line always fits: a box lower than a line is the label's own business).
bool Fits(TTF_Font* f, const std::string& text, int wrap, int box) {
    const int space = [&] {
        int w = 0;
        return TTF_SizeUTF8(f, " ", &w, nullptr) == 0 ? w : 0;
    }();
    const int most = std::max(1, box / std::max(1, TTF_FontLineSkip(f)));
    int lines = 1, x = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        int w = 0;
        if (!word.empty() && TTF_SizeUTF8(f, word.c_str(), &w, nullptr) != 0) return true;
        if (w > wrap && !MayBreak(word)) return false;
        if (x > 0 && x + space + w > wrap) {
            ++lines;
            x = w;
        } else {
            x += (x > 0 ? space : 0) + w;
        }
        if (end < text.size() && text[end] == '\n') {
            ++lines;
            x = 0;
        }
        start = end + 1;
    }
    return lines <= most;
}

}  // namespace

int TextRenderer::FittedSize(TTF_Font* f, const std::string& text, int pixelSize, int wrapWidth,
                             int boxHeight) {
    // Shrunk in steps of a tenth, down to half: a label in a box too small for it (a longer
    // translation, a wider font in a browser, a narrow window) shows whole and on the lines
    // its box has, the same rule wherever it is drawn.
    if (wrapWidth <= 0 || boxHeight <= 0) return pixelSize;
    int px = pixelSize;
    while (px > std::max(1, pixelSize / 2)) {
        if (TTF_SetFontSize(f, px) != 0) break;
        if (Fits(f, text, wrapWidth, boxHeight)) break;
        px = std::max(pixelSize / 2, px * 9 / 10);
    }
    return px;
}

TextRenderer::Rendered TextRenderer::Refresh(std::shared_ptr<void>& slot, const std::string& text,
                                             const Font& font, int pixelSize, bool bold, int wrapWidth,
                                             int boxHeight, Text::Align align) {
    auto* entry = static_cast<Entry*>(slot.get());
    if (entry && entry->Matches(this, text, font, pixelSize, bold, wrapWidth, boxHeight, align)) {
        return {entry->device->texture, entry->width, entry->height, entry->device->serial};
    }
    if (!entry) {
        auto fresh = std::make_shared<Entry>();
        entry = fresh.get();
        slot = std::move(fresh);
    }
    entry->text = text;
    entry->file = font.file;
    entry->face = font.face;
    entry->size = pixelSize;
    entry->bold = bold;
    entry->wrap = wrapWidth;
    entry->box = boxHeight;
    entry->align = align;
    entry->device.reset();
    entry->width = entry->height = 0;

    const Font* used = &font;
    TTF_Font* f = FontFor(font, pixelSize, bold);
    const auto defaultFont = Fonts::Default();
    if (!f) {
        defaultFont->Resolve();
        used = defaultFont.get();
        if (used->file != font.file || used->face != font.face) f = FontFor(*used, pixelSize, bold);
    }
    if (f && !text.empty()) {
        const int fitted = FittedSize(f, text, pixelSize, wrapWidth, boxHeight);
        if (fitted != pixelSize) f = FontFor(*used, fitted, bold);
    }
    // The entry now describes the request; without a font or a text it draws nothing,
    // and is not retried until the request changes.
    entry->device = std::make_unique<DeviceTexture>(nullptr, this, m_alive);
    if (!f || text.empty()) return {};
    TTF_SetFontWrappedAlign(f, align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    entry->width = surface->w;
    entry->height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry->device->texture = texture;
    return {texture, entry->width, entry->height, entry->device->serial};
}

TextRenderer::Rendered TextRenderer::Label(const Text& text, int pixelSize, int wrapWidth, int boxHeight) {
    const auto font = text.font ? text.font : Fonts::Default();
    font->Resolve();
    return Refresh(text.cache.handle, text.text, *font, pixelSize, text.bold, wrapWidth, boxHeight,
                   text.align);
}

TextRenderer::Rendered TextRenderer::GuiLabel(size_t slot, const std::string& text, int pixelSize) {
    if (slot >= m_gui.size()) m_gui.resize(slot + 1);
    static const auto font = Fonts::Default();
    font->Resolve();
    return Refresh(m_gui[slot], text, *font, pixelSize, false, 0, 0, Text::Align::Left);
}

}  // namespace engine::sdl
