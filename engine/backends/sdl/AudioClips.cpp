/*
 * Turns a clip name into a sound file under the assets' audio folder, and works out how long a WAV
 * lasts from its chunk headers without reading the samples. FileOf and Length build their paths
 * separately, so a clip that has only an .ogg is found by the first and has length 0 in the
 * second. Nothing is kept between calls.
 */
#include "engine/backends/sdl/AudioClips.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"

namespace engine::sdl {
namespace {

// Little-endian, as RIFF stores its sizes; the top byte is cast first because shifting it as an
// int could reach the sign bit.
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string AudioDir() { return JoinPath(Application::AssetsPath(), "audio"); }

}  // namespace

std::string AudioClips::FileOf(const std::string& clip) {
    if (clip.empty() || clip.find("..") != std::string::npos) return {};
    for (const char* ext : {".wav", ".ogg"}) {
        const std::string f = JoinPath(AudioDir(), clip + ext);
        if (!FileExists(f)) continue;
        // A .wav that fails the check ends the search: an .ogg beside it is not tried.
        if (const std::string why = CheckRegularFile(f, FileCap::kSound); !why.empty()) {
            Log::Raw(LogChannel::Warning, "No sound in " + f + " (" + why + ")");
            return {};
        }
        return f;
    }
    return {};
}

float AudioClips::WavLength(const std::string& file) {
    if (!CheckRegularFile(file, FileCap::kSound).empty()) return 0;
    // Plain reads: a stream would set up the C++ locale machinery for twelve bytes.
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
    if (!in) return 0;
    auto read = [&in](unsigned char* to, size_t n) { return std::fread(to, 1, n, in.get()) == n; };
    auto skip = [&in](uint32_t n) { return std::fseek(in.get(), static_cast<long>(n), SEEK_CUR) == 0; };
    unsigned char head[12];
    if (!read(head, 12)) return 0;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (read(chunk, 8)) {
        const uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!read(fmt, 16)) return 0;
            byteRate = U32(fmt + 8);
            // Chunks are padded to an even length: a size of 18 leaves 2 bytes to skip, 17 leaves
            // 1 and the pad byte.
            if (!skip(size - 16 + (size & 1))) return 0;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // 176400 bytes at 88200 a second give 2 s; data met before a fmt chunk gives 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.f;
        } else if (!skip(size + (size & 1))) {
            return 0;
        }
    }
    return 0;
}

float AudioClips::Length(const std::string& clip) {
    if (clip.empty() || clip.find('/') != std::string::npos || clip.find("..") != std::string::npos) return 0;
    return WavLength(JoinPath(AudioDir(), clip + ".wav"));
}

}  // namespace engine::sdl
