// A WAV encoder: 16-bit PCM, mono.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The bytes of a mono 16-bit WAV file; samples are -1..1 and are clamped.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace assetgen
