#include "engine/backends/sdl/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileIO.h"
#include "engine/graphics/Resample.h"
#include "engine/runtime/Resources.h"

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
        ResamplePixels(static_cast<const uint8_t*>(rgba->pixels), w, h, static_cast<size_t>(rgba->pitch),
                       target);
        SDL_UnlockSurface(rgba);
    } else {
        Log::Raw(LogChannel::Warning, "The picture " + file + " changed size since it was opened");
    }
    SDL_FreeSurface(rgba);
    return sameSize;
}

// False with the reason in `why`, or with `why` empty where the reason was logged already.
bool DecodeOpen(std::FILE* in, const std::string& file, int w, int h, const PixelTarget& target,
                std::string& why) {
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    AreaResampler sink(w, h, target, target.order);
    PngError error;
    switch (ReadPngRows(in, w, h, target.order, row, sink, error)) {
        case RowRead::Done: return true;
        case RowRead::NotStreamable: return DecodeWhole(file, w, h, target);
        case RowRead::Failed: break;
    }
    why = error.message;
    return false;
}

// The picture in `file` (w x h, as its header said) decoded and scaled into `target`.
bool DecodeInto(const std::string& file, int w, int h, const PixelTarget& target, std::string& why) {
    why.clear();
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        why = "it cannot be opened";
        return false;
    }
    return DecodeOpen(in.get(), file, w, h, target, why);
}

// As DecodeInto; where the platform's files arrive after the start, the file may hold only
// the header yet: once the platform has brought the rest, it is read again.
bool DecodeArrived(const std::string& file, int w, int h, const PixelTarget& target) {
    std::string why;
    if (DecodeInto(file, w, h, target, why)) return true;
    if (Resources::BringLateFile(file) && DecodeInto(file, w, h, target, why)) return true;
    if (!why.empty()) Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (" + why + ")");
    return false;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
uint32_t BigEndian16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t LittleEndian16(const unsigned char* p) { return static_cast<uint32_t>(p[1]) << 8 | p[0]; }
uint32_t LittleEndian32(const unsigned char* p) { return LittleEndian16(p + 2) << 16 | LittleEndian16(p); }

// Far beyond any picture of the game; refused rather than allocated.
constexpr uint32_t kMaxSide = 16384;

enum class Header { Fits, TooLarge, Unknown };

struct Declared {
    Header header = Header::Unknown;
    uint32_t width = 0, height = 0;
    bool png = false;
};

// The size a picture file declares, read from its first bytes before anything is decoded:
// PNG, JPEG and BMP, the formats whose size stands in their header. Anything else is
// Unknown, and not handed to a decoder that would learn its size only by allocating it.
Declared DeclaredSize(const std::string& file) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header of a PNG or BMP; for a JPEG, enough for the markers a camera puts before
    // its frame header.
    constexpr size_t kHead = 32, kJpegHead = 64 * 1024;
    // Plain reads: a screen opens a few dozen pictures, and a stream costs more to set up
    // than the read itself.
    std::vector<unsigned char> head(kHead);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    head.resize(fd >= 0 ? ReadUpTo(fd, head.data(), kHead) : 0);
    if (head.size() == kHead && head[0] == 0xFF && head[1] == 0xD8) {
        head.resize(kJpegHead);
        head.resize(kHead + ReadUpTo(fd, head.data() + kHead, kJpegHead - kHead));
    }
    if (fd >= 0) ::close(fd);
    const unsigned char* h = head.data();
    const size_t n = head.size();
    Declared d;
    if (n >= 24 && std::memcmp(h, kPng, 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
        d.width = BigEndian32(h + 16);
        d.height = BigEndian32(h + 20);
        d.png = true;
    } else if (n >= 26 && h[0] == 'B' && h[1] == 'M') {
        const uint32_t info = LittleEndian32(h + 14);
        if (info == 12) {
            d.width = LittleEndian16(h + 18);
            d.height = LittleEndian16(h + 20);
        } else if (info >= 40) {
            const auto w = static_cast<int32_t>(LittleEndian32(h + 18));
            const auto ht = static_cast<int32_t>(LittleEndian32(h + 22));
            d.width = w < 0 ? 0u - static_cast<uint32_t>(w) : static_cast<uint32_t>(w);
            d.height = ht < 0 ? 0u - static_cast<uint32_t>(ht) : static_cast<uint32_t>(ht);
        } else {
            return d;
        }
    } else if (n >= 4 && h[0] == 0xFF && h[1] == 0xD8) {
        // Markers up to the first frame header (SOF0 to SOF15, less DHT, JPG and DAC).
        size_t at = 2;
        for (;;) {
            while (at < n && h[at] == 0xFF) ++at;
            if (at + 3 > n) return d;
            const unsigned char marker = h[at];
            const size_t length = BigEndian16(h + at + 1);
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                if (at + 8 > n) return d;
                d.height = BigEndian16(h + at + 4);
                d.width = BigEndian16(h + at + 6);
                break;
            }
            if (length < 2) return d;
            at += 1 + length;
            if (at >= n || h[at] != 0xFF) return d;
        }
    } else {
        return d;
    }
    d.header = d.width == 0 || d.height == 0               ? Header::Unknown
               : d.width > kMaxSide || d.height > kMaxSide ? Header::TooLarge
                                                           : Header::Fits;
    return d;
}

// The declared size when it fits; otherwise the reason is logged.
bool SizeFits(const std::string& file, const Declared& d) {
    switch (d.header) {
        case Header::Fits: return true;
        case Header::TooLarge:
            Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (it declares " +
                                              std::to_string(d.width) + " x " + std::to_string(d.height) +
                                              " pixels, more than " + std::to_string(kMaxSide) + " a side)");
            return false;
        case Header::Unknown: break;
    }
    Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (no PNG, JPEG or BMP header with a size)");
    return false;
}

}  // namespace

std::shared_ptr<Texture> ImageDecoder::Decode(const std::string& file) {
    if (!SizeFits(file, DeclaredSize(file))) return nullptr;
    SDL_Surface* rgba = LoadRgba(file);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    ResamplePixels(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                   static_cast<size_t>(rgba->pitch),
                   {texture->Pixels().data(), rgba->w, rgba->h, static_cast<ptrdiff_t>(rgba->w) * 4});
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture> ImageDecoder::Open(const std::string& file) {
    const Declared d = DeclaredSize(file);
    if (!SizeFits(file, d)) return nullptr;
    if (!d.png) return Decode(file);
    const int w = static_cast<int>(d.width), h = static_cast<int>(d.height);
    auto texture = std::make_shared<Texture>(
        w, h, [file, w, h](const PixelTarget& target) { return DecodeArrived(file, w, h, target); });
    texture->Apply();
    return texture;
}

}  // namespace engine::sdl
