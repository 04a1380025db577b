#include "engine/backends/sdl/TextRenderer.h"

#include <algorithm>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/backends/sdl/DeviceTexture.h"
#include "engine/ui/Fonts.h"

namespace engine::sdl {

// What a label was rendered from, and the result.
struct TextRenderer::Entry {
    std::string text, file;
    int face = 0, size = 0, wrap = 0;
    bool bold = false;
    Text::Align align = Text::Align::Center;
    std::unique_ptr<DeviceTexture> device;
    int width = 0, height = 0;

    [[nodiscard]] bool Matches(const void* owner, const std::string& t, const Font& f, int px, bool b, int w,
                               Text::Align a) const {
        return device && device->BelongsTo(owner) && size == px && bold == b && wrap == w && align == a &&
               face == f.face && file == f.file && text == t;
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

TextRenderer::Rendered TextRenderer::Refresh(std::shared_ptr<void>& slot, const std::string& text,
                                             const Font& font, int pixelSize, bool bold, int wrapWidth,
                                             Text::Align align) {
    auto* entry = static_cast<Entry*>(slot.get());
    if (entry && entry->Matches(this, text, font, pixelSize, bold, wrapWidth, align)) {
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
    entry->align = align;
    entry->device.reset();
    entry->width = entry->height = 0;

    TTF_Font* f = FontFor(font, pixelSize, bold);
    if (!f) {
        const auto defaultFont = Fonts::Default();
        const Font& fallback = *defaultFont;
        if (fallback.file != font.file || fallback.face != font.face) f = FontFor(fallback, pixelSize, bold);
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

TextRenderer::Rendered TextRenderer::Label(const Text& text, int pixelSize, int wrapWidth) {
    const auto font = text.font ? text.font : Fonts::Default();
    return Refresh(text.cache.handle, text.text, *font, pixelSize, text.bold, wrapWidth, text.align);
}

TextRenderer::Rendered TextRenderer::GuiLabel(size_t slot, const std::string& text, int pixelSize) {
    if (slot >= m_gui.size()) m_gui.resize(slot + 1);
    static const auto font = Fonts::Default();
    return Refresh(m_gui[slot], text, *font, pixelSize, false, 0, Text::Align::Left);
}

}  // namespace engine::sdl
