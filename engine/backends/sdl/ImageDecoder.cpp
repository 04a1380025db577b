#include "engine/backends/sdl/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// Decodes `file` into `out` (w x h x 4, RGBA) when the picture has that size, converting
// straight into `out`: no second full-size surface.
bool DecodeInto(const std::string& file, int w, int h, std::vector<uint8_t>& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (" + IMG_GetError() + ")");
        return false;
    }
    if (loaded->w != w || loaded->h != h || out.size() != static_cast<size_t>(w) * h * 4) {
        Log::Raw(LogChannel::Warning, "The picture " + file + " changed size since it was opened");
        SDL_FreeSurface(loaded);
        return false;
    }
    bool ok = false;
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        SDL_LockSurface(loaded);
        ok = SDL_ConvertPixels(w, h, loaded->format->format, loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                               out.data(), w * 4) == 0;
        SDL_UnlockSurface(loaded);
    }
    if (!ok) {  // a palette, or a layout the direct conversion does not take
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
            SDL_LockSurface(rgba);
            const auto* src = static_cast<const unsigned char*>(rgba->pixels);
            const size_t row = static_cast<size_t>(w) * 4;
            for (int y = 0; y < h; ++y) {
                std::memcpy(out.data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            ok = true;
        }
    }
    SDL_FreeSurface(loaded);
    return ok;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The size in a PNG file's header; false when the file does not start as a PNG file does.
bool PngSize(const std::string& file, int& w, int& h) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    const uint32_t width = BigEndian32(head + 16), height = BigEndian32(head + 20);
    // Far beyond any picture of the game; refused rather than allocated.
    constexpr uint32_t kMax = 16384;
    if (width == 0 || height == 0 || width > kMax || height > kMax) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

std::shared_ptr<Texture> ImageDecoder::Decode(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const unsigned char*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(texture->Pixels().data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture> ImageDecoder::Open(const std::string& file) {
    int w = 0, h = 0;
    if (!PngSize(file, w, h)) return Decode(file);
    auto texture = std::make_shared<Texture>(
        w, h, [file, w, h](std::vector<uint8_t>& pixels) { return DecodeInto(file, w, h, pixels); });
    texture->Apply();
    return texture;
}

}  // namespace engine::sdl
