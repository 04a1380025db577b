// A small PNG encoder: 8-bit RGBA, zlib at level 9, the row filters that compress best.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The bytes of a PNG file of `width` x `height` straight-alpha RGBA pixels (rows top down).
// `smallest` tries every filter choice and keeps the smallest file; without it only the usual
// per-row heuristic is used, which is quicker.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(int width, int height,
                                                  const std::vector<std::uint8_t>& rgba,
                                                  bool smallest = true);

}  // namespace assetgen
