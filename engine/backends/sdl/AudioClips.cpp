#include "engine/backends/sdl/AudioClips.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/FileIO.h"
#include "engine/audio/AudioSource.h"

namespace engine::sdl {
namespace {

uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string AudioDir() { return JoinPath(Application::AssetsPath(), "audio"); }

}  // namespace

std::string AudioClips::FileOf(const std::string& clip) {
    if (clip.empty() || clip.find("..") != std::string::npos) return {};
    for (const char* ext : {".wav", ".ogg"}) {
        const std::string f = JoinPath(AudioDir(), clip + ext);
        if (FileExists(f)) return f;
    }
    return {};
}

float AudioClips::WavLength(const std::string& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return 0;
    auto read = [&in](unsigned char* to, size_t n) { return std::fread(to, 1, n, in.get()) == n; };
    unsigned char head[12];
    if (!read(head, 12)) return 0;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (read(chunk, 8)) {
        const uint32_t size = U32(chunk + 4);
        // 64 bits: a chunk near 4 GiB must not wrap into a step backwards.
        long long skip = static_cast<long long>(size) + (size & 1);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!read(fmt, 16)) return 0;
            byteRate = U32(fmt + 8);
            skip -= 16;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.f;
        }
        if (skip > LONG_MAX || std::fseek(in.get(), static_cast<long>(skip), SEEK_CUR) != 0) return 0;
    }
    return 0;
}

void AudioClips::RegisterLengths() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(AudioDir(), ec)) {
        if (e.path().extension() != ".wav") continue;
        if (const float len = WavLength(e.path().string()); len > 0) {
            Audio::SetClipLength(e.path().stem().string(), len);
        }
    }
}

}  // namespace engine::sdl
