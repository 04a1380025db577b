// The device copies of the scene's textures, kept on the textures themselves (an engine
// Texture's backendHandle) and made again when a texture changes. A picture read from a
// file is held at the size the screen shows it; the pictures a frame must read first are
// read together. On the software renderer a full-size picture only drawn through its
// scaled copies lately, or not drawn by a frame that reads a new screen's pictures, is
// dropped, and comes back on the next draw that needs its pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/backends/sdl/DeviceTexture.h"
#include "engine/graphics/Graphics.h"

namespace engine::sdl {

class DeviceTextures {
public:
    // `plan` walks the frame being drawn without drawing, calling Note for each picture.
    DeviceTextures(SDL_Renderer* renderer, std::weak_ptr<const void> alive, bool software,
                   std::function<void()> plan);

    // A new frame, drawn `viewScale` device pixels a canvas unit; the last one has been shown.
    // `snapshot`: a one-off drawing at another size (an off-screen capture), whose copies of
    // pictures the screen already knows are kept aside rather than replacing the screen's.
    void NextFrame(float viewScale, bool snapshot);
    [[nodiscard]] uint64_t Frame() const noexcept { return m_frame; }

    // The current device copy of `texture` fine enough for a draw at `need` device pixels a
    // texture pixel, even if its pixels were dropped; null when there is none.
    [[nodiscard]] DeviceTexture* Find(const Texture& texture, float need) const;
    // The same with its pixels, made when missing, stale or too coarse.
    DeviceTexture* Get(Texture& texture, float need);

    // `device`, a picture drawn on the render device itself (a snapshot of the screen), made
    // the device copy of `texture`: drawing `texture` then reads nothing from the CPU side.
    std::shared_ptr<DeviceTexture> Adopt(Texture& texture, SDL_Texture* device, bool opaque);

    // While planning, a draw only notes the picture it would read from its file.
    [[nodiscard]] bool Planning() const noexcept { return m_planning; }
    void Note(Texture& texture, float need);

    // `source` (texture pixels) on a device copy of that scale.
    [[nodiscard]] static SDL_Rect OnDevice(const Texture& texture, float scale, const SDL_Rect& source);

private:
    struct DeviceSize {
        int w, h;
    };
    [[nodiscard]] DeviceTexture* Current(const Texture& texture) const;
    // The scale of a new device copy of `texture` drawn at `need`.
    [[nodiscard]] float ScaleFor(const Texture& texture, float need) const;
    // Whether a copy is too coarse for a draw that needs `need`; made again finer then.
    [[nodiscard]] static bool NeedsRescale(const DeviceTexture& device, float need);
    [[nodiscard]] static DeviceSize SizeAt(const Texture& texture, float scale);
    // A device copy being made in three steps: begun (the device texture made and opened),
    // filled (the picture read into it) and finished (closed and kept on the texture).
    struct PendingUpload {
        Texture* texture = nullptr;
        float scale = 1;
        DeviceSize size{0, 0};
        SDL_Texture* device = nullptr;  // software renderer: written in place
        std::vector<Uint32> buffer;     // other renderers: written here, then uploaded
        PixelTarget target;
        FlatRuns runs;
    };
    PendingUpload BeginUpload(Texture& texture, float need);
    static void FillUpload(PendingUpload& upload);
    DeviceTexture* FinishUpload(PendingUpload& upload);
    // Reads every picture the frame being drawn needs from its file, several at once.
    void UploadWanted();
    // Drops the full-size pictures no frame has drawn for a while (software renderer).
    void Prune();
    // Drops those the frame being drawn neither drew yet nor will draw (software renderer).
    void DropUnplanned();
    // Drops the full-size pictures `keep` refuses, and forgets those already gone.
    void Drop(const std::function<bool(const DeviceTexture&)>& keep);

    static constexpr uint64_t kKeepFrames = 60;
    static constexpr float kMinScale = 1.f / 64;
    static constexpr float kRescale = 1.15f;  // how much coarser than needed a copy may be

    SDL_Renderer* m_renderer;
    std::weak_ptr<const void> m_alive;
    bool m_software;
    std::function<void()> m_plan;
    float m_viewScale = 1;
    uint64_t m_frame = 0;
    std::vector<std::weak_ptr<DeviceTexture>> m_uploads;  // full-size pictures Prune may drop
    // Copies replaced in the frame being drawn, which the frame may still copy from.
    std::vector<std::shared_ptr<void>> m_retired;
    bool m_snapshot = false;
    std::vector<std::pair<const Texture*, std::shared_ptr<DeviceTexture>>> m_aside;  // a snapshot's own
    struct Wanted {
        Texture* texture;
        float need;
    };
    std::vector<Wanted> m_wanted;                 // by the frame being planned
    std::vector<const DeviceTexture*> m_planned;  // held pictures it will draw
    bool m_planning = false;
    uint64_t m_plannedFrame = 0;  // the last frame whose pictures were read ahead
};

// A static ARGB texture of w x h pixels, blended.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, const Uint32* argb);

}  // namespace engine::sdl
