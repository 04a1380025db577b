#include "engine/backends/sdl/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Resample.h"

namespace engine::sdl {
namespace {

// ---- PNG, read a row at a time through libpng ------------------------------------------

enum class RowRead { Done, Failed, NotStreamable };

struct PngError {
    char message[200] = "";
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message ? message : "damaged");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Reads the rows of an open PNG file into `sink`, 8 bits a channel in `order`. libpng reports
// errors by a long jump back here, so this frame holds nothing with a destructor: what it
// uses lives in the caller. An interlaced file cannot be streamed (its rows come in passes).
RowRead ReadPngRows(std::FILE* file, int w, int h, PixelTarget::Order order, std::vector<uint8_t>& row,
                    AreaResampler& sink, PngError& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) return RowRead::Failed;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return RowRead::Failed;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return RowRead::Failed;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (static_cast<int>(png_get_image_width(png, info)) != w ||
        static_cast<int>(png_get_image_height(png, info)) != h) {
        std::snprintf(error.message, sizeof error.message, "it changed size since it was opened");
        png_destroy_read_struct(&png, &info, nullptr);
        return RowRead::Failed;
    }
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return RowRead::NotStreamable;
    }
    // Whatever the file holds (palette, grey, 16 bits, with or without alpha): RGBA8.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    if (order == PixelTarget::Order::BGRA) png_set_bgr(png);  // as the target lays them out
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != row.size()) {
        std::snprintf(error.message, sizeof error.message, "a pixel layout it cannot read");
        png_destroy_read_struct(&png, &info, nullptr);
        return RowRead::Failed;
    }
    for (int y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        sink.PushRow(row.data());
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return RowRead::Done;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// ---- Any other picture SDL2_image reads, whole ------------------------------------------

// `file` decoded into an RGBA surface, or null with the reason logged.
SDL_Surface* LoadRgba(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

bool DecodeWhole(const std::string& file, int w, int h, const PixelTarget& target) {
    SDL_Surface* rgba = LoadRgba(file);
    if (!rgba) return false;
    const bool sameSize = rgba->w == w && rgba->h == h;
    if (sameSize) {
        SDL_LockSurface(rgba);
        ResamplePixels(static_cast<const uint8_t*>(rgba->pixels), w, h, static_cast<size_t>(rgba->pitch), target);
        SDL_UnlockSurface(rgba);
    } else {
        Log::Raw(LogChannel::Warning, "The picture " + file + " changed size since it was opened");
    }
    SDL_FreeSurface(rgba);
    return sameSize;
}

// The picture in `file` (w x h, as its header said) scaled into `target`.
bool DecodeInto(const std::string& file, int w, int h, const PixelTarget& target) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (it cannot be opened)");
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    AreaResampler sink(w, h, target, target.order);
    PngError error;
    switch (ReadPngRows(in.get(), w, h, target.order, row, sink, error)) {
        case RowRead::Done:
            return true;
        case RowRead::NotStreamable:
            return DecodeWhole(file, w, h, target);
        case RowRead::Failed:
            break;
    }
    Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (" + error.message + ")");
    return false;
}
uint32_t BigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The size in a PNG file's header; false when the file does not start as a PNG file does.
bool PngSize(const std::string& file, int& w, int& h) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    // Every picture of a screen is sized when the screen is built, most long before they
    // are read: one unbuffered read of the header, no stream machinery.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    std::setvbuf(in, nullptr, _IONBF, 0);
    const bool whole = std::fread(head, 1, sizeof head, in) == sizeof head;
    std::fclose(in);
    if (!whole) return false;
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
    SDL_Surface* rgba = LoadRgba(file);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    ResamplePixels(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, static_cast<size_t>(rgba->pitch),
                   {texture->Pixels().data(), rgba->w, rgba->h, static_cast<ptrdiff_t>(rgba->w) * 4});
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture> ImageDecoder::Open(const std::string& file) {
    int w = 0, h = 0;
    if (!PngSize(file, w, h)) return Decode(file);
    auto texture = std::make_shared<Texture>(
        w, h, [file, w, h](const PixelTarget& target) { return DecodeInto(file, w, h, target); });
    texture->Apply();
    return texture;
}

}  // namespace engine::sdl
