// Draws the scene with an SDL renderer: every object active in the hierarchy, in tree order
// (a parent before its children, siblings in order, so later ones lie on top), the canvas
// letter-boxed into the target, the bars in the colour of the screen's plain background. Also the off-screen
// capture behind Camera::RenderToTexture. Pictures come from the device texture cache (DeviceTextures), drawn
// through kept scaled copies (ScaledCopies) or, where they are plain, as filled rectangles (FlatRuns).
//
// The draw path allocates nothing once the scene is steady: device textures and rendered
// labels live on the objects they belong to and are remade only when those change.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/backends/sdl/DeviceTextures.h"
#include "engine/backends/sdl/DrawList.h"
#include "engine/backends/sdl/ScaledCopies.h"
#include "engine/backends/sdl/TextRenderer.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Gui.h"

namespace engine {
class SceneObject;
class Image;
class RawImage;
class ParticleEffect;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer {
public:
    // The canvas inside a target: pixels per canvas unit and its top-left corner.
    struct View {
        float scaleX = 1, scaleY = 1, left = 0, top = 0;
        [[nodiscard]] SDL_FPoint ToPixels(float x, float y) const;
        [[nodiscard]] Vec2 ToCanvas(float px, float py) const;
    };
    // The canvas letter-boxed into w x h pixels.
    [[nodiscard]] static View ViewFor(int w, int h);

    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the current target and draws the scene into it as `view` places the canvas,
    // then immediate-mode labels (rectangles in pixels from the top left) over it. On a kept
    // target only what differs from the last frame is drawn; false when nothing did.
    bool DrawFrame(const View& view, const std::vector<Gui::Label>& labels);
    // Whether the target keeps its pixels from one frame to the next, with nothing else
    // drawn on it: a frame is then drawn only where it differs from the last.
    void SetTargetKept(bool kept) noexcept { m_targetKept = kept; }
    // The part of the target the last DrawFrame drew.
    [[nodiscard]] SDL_Rect Played() const noexcept { return m_list.Played(); }
    // The colour of the bars beside the canvas in the last frame recorded: the screen's plain
    // background, when one covers the canvas.
    [[nodiscard]] std::optional<SDL_Color> Backdrop() const noexcept { return m_backdrop; }
    // The target lost its pixels or was drawn on elsewhere: the next frame is drawn whole.
    void ForgetTarget() noexcept { m_list.Forget(); }
    // Clears the target and copies `texture` over all of it (the bare frame of benchmarks).
    void DrawFullScreen(Texture& texture);
    // Renders the canvas once over the whole of a w x h target: RGBA, clamped, linear.
    // Shown stretched over the canvas, it lines up with the screen whatever the screen's
    // shape. The software renderer reads it back; a GPU keeps it where it was drawn, and its
    // pixels come back to the CPU only if something asks for them.
    [[nodiscard]] std::shared_ptr<Texture> Capture(int w, int h);
    // Reads the current target (w pixels wide, RGBA) back from the render device; every read
    // is counted, so that tests can tell a frame that read nothing back.
    static bool ReadPixels(SDL_Renderer* renderer, int w, uint8_t* rgba);
    [[nodiscard]] static uint64_t PixelReads();
    [[nodiscard]] SDL_Renderer* Renderer() const noexcept { return m_renderer; }

private:
    // Where an object's rectangle of `size` lands: pixels, and the turn about z on screen.
    struct Placement {
        SDL_FRect dst;
        float angle;
        bool visible;
    };
    [[nodiscard]] Placement Place(const SceneObject& o, Vec2 size, Vec2 offset = {}) const;
    // Whether `r` (pixels) hides the whole canvas.
    [[nodiscard]] bool CoversCanvas(const SDL_FRect& r) const noexcept;
    // Records the scene, drawn as `view` places the canvas, and the labels.
    void Record(const View& view);
    void RecordLabels(const std::vector<Gui::Label>& labels);
    void DrawRoots();
    void DrawObject(SceneObject& o);
    void DrawTexture(Texture& texture, const SDL_Rect& source, const Graphic& graphic, Vec2 size);
    // `source` drawn over `at` (whole pixels; `p` is where it lands), from a device copy
    // of at least `need` device pixels a texture pixel. `piece` is 0 for a whole picture and
    // 1 to 9 for the pieces of a sliced one, told apart in the widget's cache of drawn sizes.
    void DrawPlaced(Texture& texture, const SDL_Rect& source, const Graphic& graphic, const Placement& p,
                    const SDL_Rect& at, float need, size_t piece);
    void DrawSliced(const Sprite& sprite, const SDL_Rect& src, const Image& image, const Placement& p);
    // `serial` names the texture's content (0: one that never changes).
    void Copy(SDL_Texture* texture, uint64_t serial, bool opaque, const SDL_Rect* source, const Placement& p,
              Color color);
    void CopyScaled(const DeviceTexture& scaled, bool opaque, const SDL_Rect& at, const Placement& p,
                    Color color, const SDL_Rect* source = nullptr);
    void DrawImage(const Image& image);
    void DrawRawImage(const RawImage& image);
    void DrawText(const Text& text);
    void DrawParticles(const ParticleEffect& effect);
    // The snapshot drawn on `target` (w x h, a GPU's) as a texture that stays on the device.
    std::shared_ptr<Texture> KeepOnDevice(SDL_Texture* target, int w, int h);

    SDL_Renderer* m_renderer;
    std::shared_ptr<const void> m_alive;  // expires with this renderer
    // The software renderer scales a blended picture through temporary surfaces on every
    // copy; there, pictures are scaled once to their drawn size and kept.
    bool m_software = false;
    TextRenderer m_text;
    SDL_Texture* m_white = nullptr;  // plain-colour images turned about z
    SDL_Texture* m_dot = nullptr;    // particles
    View m_view;
    bool m_capturing = false;  // drawing a snapshot for Capture
    bool m_targetKept = false;
    // The colour of the last plain picture drawn over the whole canvas: the bars' colour.
    std::optional<SDL_Color> m_backdrop;
    int m_targetW = 0, m_targetH = 0;  // of the frame being drawn, pixels

    DeviceTextures m_textures;
    ScaledCopies m_scaled;
    DrawList m_list;
};

}  // namespace engine::sdl
