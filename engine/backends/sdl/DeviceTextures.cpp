#include "engine/backends/sdl/DeviceTextures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, const Uint32* argb) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, argb, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

DeviceTextures::DeviceTextures(SDL_Renderer* renderer, std::weak_ptr<const void> alive, bool software,
                               std::function<void()> plan)
    : m_renderer(renderer), m_alive(std::move(alive)), m_software(software), m_plan(std::move(plan)) {}

void DeviceTextures::NextFrame(float viewScale, bool snapshot) {
    m_viewScale = viewScale;
    m_snapshot = snapshot;
    m_retired.clear();
    m_aside.clear();
    if (++m_frame % kKeepFrames == 0) Prune();
}

DeviceTexture* DeviceTextures::Current(const Texture& texture) const {
    auto* device = static_cast<DeviceTexture*>(texture.backendHandle.get());
    return device && device->BelongsTo(this) && texture.backendVersion == texture.Version() ? device
                                                                                            : nullptr;
}

DeviceTexture* DeviceTextures::Find(const Texture& texture, float need) const {
    DeviceTexture* device = Current(texture);
    for (const auto& [of, aside] : m_aside) {
        if (of == &texture) device = aside.get();
    }
    return device && !NeedsRescale(*device, need) ? device : nullptr;
}

float DeviceTextures::ScaleFor(const Texture& texture, float need) const {
    // A picture read from a file is drawn for the canvas; on the device it is kept at the
    // size it is shown, no larger than the file. Never smaller than the canvas is on this
    // target, so a picture growing in an animation is not read again at every size.
    if (!texture.HasSource()) return 1;
    // A snapshot reads a picture the screen has dropped at the screen's scale, so that it
    // shows what it would have shown had the screen still held it.
    if (const DeviceTexture* screens = Current(texture);
        m_snapshot && screens && !NeedsRescale(*screens, need)) {
        return screens->scale;
    }
    return std::clamp(std::max(m_viewScale, need), kMinScale, 1.f);
}

bool DeviceTextures::NeedsRescale(const DeviceTexture& device, float need) {
    return device.scale < 1 && need > device.scale * kRescale;
}

DeviceTextures::DeviceSize DeviceTextures::SizeAt(const Texture& texture, float scale) {
    if (scale >= 1) return {texture.Width(), texture.Height()};
    return {std::max(1, static_cast<int>(std::lround(texture.Width() * scale))),
            std::max(1, static_cast<int>(std::lround(texture.Height() * scale)))};
}

SDL_Rect DeviceTextures::OnDevice(const Texture& texture, float scale, const SDL_Rect& source) {
    if (scale >= 1) return source;
    const DeviceSize d = SizeAt(texture, scale);
    auto x = [&](int v) {
        return static_cast<int>(std::lround(static_cast<double>(v) * d.w / texture.Width()));
    };
    auto y = [&](int v) {
        return static_cast<int>(std::lround(static_cast<double>(v) * d.h / texture.Height()));
    };
    const int x0 = x(source.x), y0 = y(source.y);
    return {x0, y0, std::max(1, x(source.x + source.w) - x0), std::max(1, y(source.y + source.h) - y0)};
}

DeviceTextures::PendingUpload DeviceTextures::BeginUpload(Texture& texture, float need) {
    PendingUpload u;
    u.texture = &texture;
    u.scale = ScaleFor(texture, need);
    u.size = SizeAt(texture, u.scale);
    if (m_software) {
        // The software renderer's texture is plain memory: the picture is written into it
        // directly, scaled as it is read, without a copy of its own.
        u.device = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     u.size.w, u.size.h);
        void* pixels = nullptr;
        int pitch = 0;
        if (u.device && SDL_LockTexture(u.device, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(u.device);
            u.device = nullptr;
        }
        if (u.device)
            u.target = {static_cast<uint8_t*>(pixels), u.size.w, u.size.h, pitch, PixelTarget::Order::BGRA};
        return u;
    }
    u.buffer.resize(static_cast<size_t>(u.size.w) * u.size.h);
    u.target = {reinterpret_cast<uint8_t*>(u.buffer.data()), u.size.w, u.size.h,
                static_cast<ptrdiff_t>(u.size.w) * 4, PixelTarget::Order::BGRA};
    return u;
}

void DeviceTextures::FillUpload(PendingUpload& u) {
    if (!u.target.data) return;
    u.texture->ReadInto(u.target);  // a picture that cannot be read stays transparent
    u.runs.Scan(u.target.data, u.size.w, u.size.h, u.target.pitch);
}

DeviceTexture* DeviceTextures::FinishUpload(PendingUpload& u) {
    Texture& texture = *u.texture;
    SDL_Texture* t = u.device;
    if (m_software && t) {
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else if (!m_software) {
        t = MakeTexture(m_renderer, u.size.w, u.size.h, u.buffer.data());
    }
    // A picture read from a file is held once, here on the device; its pixels come back
    // from the file if anything asks for them.
    texture.ReleasePixels();
    if (!t) {
        Log::Raw(LogChannel::Warning, std::string("Cannot upload a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(
        t, texture.GetFilter() == Texture::Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    DeviceTexture* device = Current(texture);
    if (device && !device->texture && device->scale == u.scale) {
        device->texture = t;  // the same picture, dropped while unused: its scaled copies stay valid
    } else {
        auto made = std::make_shared<DeviceTexture>(t, this, m_alive);
        made->opaque = u.runs.AllOpaque(u.size.w);
        made->runs = std::move(u.runs);
        made->scale = u.scale;
        if (device && m_snapshot) {
            // The screen's copy, with its runs and scaled copies, stays for the screen.
            m_aside.emplace_back(&texture, std::move(made));
            return m_aside.back().second.get();
        }
        device = made.get();
        if (texture.backendHandle) m_retired.push_back(std::move(texture.backendHandle));
        texture.backendHandle = std::move(made);
        texture.backendVersion = texture.Version();
    }
    device->lastFrame = m_frame;
    if (m_software) m_uploads.push_back(std::static_pointer_cast<DeviceTexture>(texture.backendHandle));
    return device;
}

DeviceTexture* DeviceTextures::Get(Texture& texture, float need) {
    DeviceTexture* device = Find(texture, need);
    if (device && device->texture) {
        device->lastFrame = m_frame;
        return device;
    }
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    if (texture.HasSource() && m_plannedFrame != m_frame) {
        // The first picture this frame must read from its file: read every other one it
        // will need with it.
        m_plannedFrame = m_frame;
        UploadWanted();
        device = Find(texture, need);
        if (device && device->texture) return device;
    }
    PendingUpload u = BeginUpload(texture, need);
    FillUpload(u);
    return FinishUpload(u);
}

std::shared_ptr<DeviceTexture> DeviceTextures::Adopt(Texture& texture, SDL_Texture* device, bool opaque) {
    auto made = std::make_shared<DeviceTexture>(device, this, m_alive);
    made->opaque = opaque;
    made->lastFrame = m_frame;
    SDL_SetTextureScaleMode(
        device, texture.GetFilter() == Texture::Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (texture.backendHandle) m_retired.push_back(std::move(texture.backendHandle));
    texture.backendHandle = made;
    texture.backendVersion = texture.Version();
    return made;
}

void DeviceTextures::Note(Texture& texture, float need) {
    if (!texture.HasSource() || texture.Width() <= 0 || texture.Height() <= 0) return;
    DeviceTexture* device = Find(texture, need);
    if (device && device->texture) {
        m_planned.push_back(device);
        return;
    }
    for (Wanted& w : m_wanted) {
        if (w.texture == &texture) {
            w.need = std::max(w.need, need);
            return;
        }
    }
    m_wanted.push_back({&texture, need});
}

void DeviceTextures::UploadWanted() {
    // The pictures this frame will read from their files, found by a dry run of the
    // drawing, are read together. Frames that read nothing never come here.
    m_wanted.clear();
    m_planned.clear();
    m_planning = true;
    m_plan();
    m_planning = false;
    // A frame reading several new pictures is most often a new screen's first: the
    // pictures of the screen it replaces go now rather than a second later, so that the
    // two screens' pictures are not held together.
    if (m_wanted.size() >= 2 && !m_snapshot) DropUnplanned();
    if (m_wanted.size() < 2) return;
    std::vector<PendingUpload> batch;
    batch.reserve(m_wanted.size());
    for (const Wanted& w : m_wanted) batch.push_back(BeginUpload(*w.texture, w.need));
    for (PendingUpload& u : batch) FillUpload(u);
    for (PendingUpload& u : batch) FinishUpload(u);
}

void DeviceTextures::DropUnplanned() {
    Drop([this](const DeviceTexture& device) {
        return device.lastFrame == m_frame ||
               std::find(m_planned.begin(), m_planned.end(), &device) != m_planned.end();
    });
    m_planned.clear();
#if defined(__GLIBC__)
    // The pages the last screen left free inside the heap go back to the system with them.
    malloc_trim(0);
#endif
}

void DeviceTextures::Prune() {
    // Full-size pictures only drawn through their scaled copies (or not at all) lately.
    Drop([this](const DeviceTexture& device) { return m_frame - device.lastFrame <= kKeepFrames; });
}

void DeviceTextures::Drop(const std::function<bool(const DeviceTexture&)>& keep) {
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        const auto device = it->lock();
        if (device && device->texture && keep(*device)) {
            ++it;
            continue;
        }
        if (device && device->texture) {
            SDL_DestroyTexture(device->texture);
            device->texture = nullptr;
        }
        it = m_uploads.erase(it);
    }
}

}  // namespace engine::sdl
