// Labels rendered with SDL2_ttf. A label is rendered once, in white, and kept on its Text
// component until its text, font, size, style or wrap width changes; its colour is applied
// when it is drawn, so colour and fade animations cost no rendering. On the software
// renderer, where a label's pixels are the process's own memory, a label no frame has drawn
// for a while (its screen closed) lets its pixels go and is rendered again when next drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/ui/Widgets.h"

namespace engine::sdl {

class TextRenderer {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        int width = 0, height = 0;
        uint64_t serial = 0;  // of the texture's content
    };

    TextRenderer(SDL_Renderer* renderer, std::shared_ptr<const void> alive, bool software = false);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // How a label is laid out on the canvas at full size: its font size and box there.
    struct FitReference {
        int pixelSize = 0, wrapWidth = 0, boxHeight = 0;
    };
    // The label at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks), fitted
    // to its box of `wrapWidth` x `boxHeight` pixels (0: none): shrunk as far as half its size
    // until no word breaks and it takes no more lines than at `reference` (or, when the text
    // does not fit its box there either, than the box holds).
    Rendered Label(const Text& text, int pixelSize, int wrapWidth, int boxHeight, FitReference reference);
    // An immediate-mode label, cached by its position in the frame's list.
    Rendered GuiLabel(size_t slot, const std::string& text, int pixelSize);
    // A new frame: on the software renderer, now and then, the labels that no frame has
    // drawn for a while let their pixels go.
    void NextFrame();

private:
    struct Entry;
    // One open face per font file and face, set to the size and style of the label being
    // rendered: a face opened per size would hold the font's tables once per size.
    struct FontKey {
        std::string file;
        int face;
        friend bool operator<(const FontKey& a, const FontKey& b) {
            if (a.file != b.file) return a.file < b.file;
            return a.face < b.face;
        }
    };
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: could not be opened (reported once)
        int size = 0;
    };
    // Always in the regular style: bold is drawn from it (see the .cpp).
    TTF_Font* FontFor(const Font& font, int pixelSize);
    Rendered Refresh(std::shared_ptr<void>& slot, const std::string& text, const Font& font, int pixelSize,
                     bool bold, int wrapWidth, int boxHeight, const FitReference& reference,
                     Text::Align align);
    // The largest size, from `pixelSize` down, at which `text` fits its box.
    static int FittedSize(TTF_Font* f, const std::string& text, int pixelSize, bool bold, int wrapWidth,
                          int boxHeight, const FitReference& reference);

    static constexpr uint64_t kKeepFrames = 60;

    SDL_Renderer* m_renderer;
    std::shared_ptr<const void> m_alive;
    bool m_software;
    uint64_t m_frame = 0;
    std::vector<std::weak_ptr<Entry>> m_held;  // labels whose pixels are held (software renderer)
    std::map<FontKey, OpenFont> m_fonts;
    std::vector<std::shared_ptr<void>> m_gui;
};

}  // namespace engine::sdl
