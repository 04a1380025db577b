// Draws the scene with an SDL renderer: every object active in the hierarchy, in tree order
// (a parent before its children, siblings in order, so later ones lie on top), the canvas
// letter-boxed into the target. Also the off-screen capture behind Camera::RenderToTexture.
//
// The draw path allocates nothing once the scene is steady: device textures and rendered
// labels live on the objects they belong to and are remade only when those change.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Graphics.h"
#include "engine/backends/sdl/DeviceTexture.h"
#include "engine/backends/sdl/TextRenderer.h"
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

    // Clears the current target and draws the scene into it as `view` places the canvas.
    void DrawScene(const View& view);
    // Clears the target and copies `texture` over all of it (the bare frame of benchmarks).
    void DrawFullScreen(Texture& texture);
    // Draws immediate-mode labels (rectangles in pixels from the top left) over it.
    void DrawLabels(const std::vector<Gui::Label>& labels);
    // Renders the scene once into a w x h target, as the screen shows it scaled to that size,
    // and reads it back: RGBA, clamped, linear.
    [[nodiscard]] std::shared_ptr<Texture> Capture(int w, int h);
    [[nodiscard]] SDL_Renderer* Renderer() const noexcept { return m_renderer; }

private:
    // Where an object's rectangle of `size` lands: pixels, and the turn about z on screen.
    struct Placement {
        SDL_FRect dst;
        float angle;
        bool visible;
    };
    [[nodiscard]] Placement Place(const SceneObject& o, Vec2 size, Vec2 offset = {}) const;
    // The device copy of `texture` when it is current, even if its pixels were dropped.
    [[nodiscard]] DeviceTexture* CurrentDevice(const Texture& texture) const;
    struct DeviceSize {
        int w, h;
    };
    // The scale of a new device copy of `texture` drawn `need` device pixels a texture pixel.
    [[nodiscard]] float ScaleFor(const Texture& texture, float need) const;
    // Whether a copy is too coarse for a draw that needs `need`; made again finer then.
    [[nodiscard]] static bool NeedsRescale(const DeviceTexture& device, float need);
    [[nodiscard]] static DeviceSize SizeAt(const Texture& texture, float scale);
    // `source` (texture pixels) on a device copy of that scale.
    [[nodiscard]] static SDL_Rect OnDevice(const Texture& texture, float scale, const SDL_Rect& source);
    // A device copy being made in three steps: begun (the device texture made and opened)
    // and finished (closed and kept on the texture) here, filled (the picture read into it)
    // on any thread.
    struct PendingUpload {
        Texture* texture = nullptr;
        float scale = 1;
        DeviceSize size{0, 0};
        SDL_Texture* device = nullptr;  // software renderer: written in place
        std::vector<Uint32> buffer;     // other renderers: written here, then uploaded
        PixelTarget target;
        std::vector<DeviceTexture::Row> rows, columns;
    };
    PendingUpload BeginUpload(Texture& texture, float need);
    static void FillUpload(PendingUpload& upload);
    DeviceTexture* FinishUpload(PendingUpload& upload);
    // While planning, a draw only notes the picture it would read from its file.
    void NoteUpload(Texture& texture, float need);
    // Reads every picture the frame being drawn needs from its file, several at once.
    void UploadWanted();
    // `from` of `device` over `at` as filled rectangles when it is plain enough; false when
    // it is not.
    bool DrawFlat(const DeviceTexture& device, const SDL_Rect& from, const SDL_Rect& at, Color color);
    // `at` filled with the colour `argb` tinted by `color`.
    void FillTinted(const SDL_Rect& at, Color color, uint32_t argb);
    // The current device copy with its pixels, made when missing, stale or too coarse for a
    // draw at `need` device pixels a texture pixel.
    DeviceTexture* DeviceOf(Texture& texture, float need);
    void DrawObject(SceneObject& o);
    void DrawTexture(Texture& texture, const SDL_Rect& source, const Graphic& graphic, Vec2 size);
    // `source` drawn over `at` (whole pixels; `p` is where it lands), from a device copy
    // of at least `need` device pixels a texture pixel. `piece` is 0 for a whole picture and
    // 1 to 9 for the pieces of a sliced one, told apart in the widget's cache of drawn sizes.
    void DrawPlaced(Texture& texture, const SDL_Rect& source, const Graphic& graphic, const Placement& p,
                    const SDL_Rect& at, float need, size_t piece);
    void DrawSliced(const Sprite& sprite, const SDL_Rect& src, const Image& image, const Placement& p);
    void Copy(SDL_Texture* texture, bool opaque, const SDL_Rect* source, const Placement& p, Color color);
    // `source` of `device` scaled to w x h, made on first use and shared by every picture
    // drawn so; null when it cannot be made. FindScaled only looks.
    SDL_Texture* ScaledCopy(const DeviceTexture& device, const SDL_Rect& source, int w, int h);
    SDL_Texture* FindScaled(const DeviceTexture& device, const SDL_Rect& source, int w, int h);
    void CopyScaled(SDL_Texture* scaled, bool opaque, const SDL_Rect& at, const Placement& p, Color color,
                    const SDL_Rect* source = nullptr);
    // Drops what no frame has drawn for a while: scaled copies, and (software renderer) the
    // full-size pictures behind them, which come back on the next draw that needs them.
    void Prune();
    void DrawImage(const Image& image);
    void DrawRawImage(const RawImage& image);
    void DrawText(const Text& text);
    void DrawParticles(const ParticleEffect& effect);

    SDL_Renderer* m_renderer;
    std::shared_ptr<const void> m_alive;  // expires with this renderer
    TextRenderer m_text;
    SDL_Texture* m_white = nullptr;  // plain-colour images turned about z
    SDL_Texture* m_dot = nullptr;    // particles
    // The software renderer scales a blended picture through temporary surfaces on every
    // copy; there, pictures are scaled once to their drawn size and kept on the widget.
    bool m_software = false;
    View m_view;

    struct ScaledKey {
        uint64_t serial;  // of the device texture scaled
        int x, y, w, h;   // its part
        int width, height;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const noexcept;
    };
    struct ScaledEntry {
        std::unique_ptr<DeviceTexture> device;
        uint64_t lastFrame;
    };
    static constexpr uint64_t kKeepFrames = 60;
    static constexpr float kMinScale = 1.f / 64;
    static constexpr float kRescale = 1.15f;  // how much coarser than needed a copy may be
    static constexpr int64_t kThinPiece = 256 * 256;  // pixels of a stretched edge kept as a copy
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> m_scaled;
    std::vector<std::weak_ptr<DeviceTexture>> m_uploads;  // full-size pictures Prune may drop
    uint64_t m_frame = 0;
    struct Wanted {
        Texture* texture;
        float need;
    };
    std::vector<Wanted> m_wanted;  // by the frame being planned
    bool m_planning = false;
    uint64_t m_plannedFrame = 0;  // the last frame whose pictures were read ahead
};

}  // namespace engine::sdl
