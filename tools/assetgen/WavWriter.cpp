/*
 * Builds a whole WAV file in memory: a 44-byte header, field by field in the order the format
 * fixes, then the samples. The Put helpers write the low byte first whatever the machine's own
 * byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after these first 8 bytes: 100 samples give 236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, std::uint32_t(sampleRate));
    PutU32(out, std::uint32_t(sampleRate) * 2);  // bytes per second
    PutU16(out, 2);                              // bytes per frame
    PutU16(out, 16);                             // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clamping comes first, as a value past the range would wrap round to the other sign; 1.5
        // becomes 32767 and -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        PutU16(out, std::uint32_t(std::uint16_t(std::int16_t(v))));
    }
    return out;
}

}  // namespace assetgen
