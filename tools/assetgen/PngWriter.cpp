/*
 * Turns a buffer of RGBA bytes into a complete PNG held in memory. EncodePng checks the size, then
 * for each strategy tried it has FilterImage filter the rows through FilterRow and Compress
 * deflate them; the shortest stream becomes the one IDAT chunk. PutChunk frames that stream
 * between the header and end chunks. Bad sizes and zlib failures come out as exceptions.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace assetgen {

namespace {

// PNG integers are big-endian, so the top byte goes first: 1920 becomes 00 00 07 80.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, std::uint32_t(data.size()));
    // Taken after the length is written, so the CRC can run over the bytes already in `out`.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and data, not the length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, uInt(out.size() - start));
    PutU32(out, std::uint32_t(crc));
}

// Picks the neighbour nearest to a + b - c. With a = 10, b = 20, c = 12 the estimate is 18 and b
// wins. Ties go to a, then b; a decoder uses the same order, so it must not change.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return std::uint8_t(a);
    return std::uint8_t(pb <= pc ? b : c);
}

// One row filtered with filter type `type` (0 none, 1 sub, 2 up, 3 average, 4 Paeth).
void FilterRow(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
               std::vector<std::uint8_t>& out) {
    constexpr std::size_t bpp = 4;
    out.push_back(std::uint8_t(type));
    for (std::size_t i = 0; i < length; ++i) {
        // The neighbours are unfiltered bytes of the same channel, one pixel back; those outside
        // the picture count as 0.
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = above ? above[i] : 0;
        const int c = (above && i >= bpp) ? above[i - bpp] : 0;
        int predicted = 0;
        switch (type) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = Paeth(a, b, c); break;
            default: break;
        }
        // Wraps modulo 256, which the decoder undoes: 5 - 250 is stored as 11, and 250 + 11 wraps
        // back to 5.
        out.push_back(std::uint8_t(row[i] - predicted));
    }
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& raw) {
    // Starts as the worst-case capacity; compress2 replaces it with the length really used.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib could not compress a picture");
    out.resize(size);
    return out;
}

// Filtered image data: a fixed filter for every row (0..4), or (5) the filter per row whose
// output has the smallest sum of magnitudes, the usual heuristic.
std::vector<std::uint8_t> FilterImage(int strategy, int width, int height,
                                      const std::vector<std::uint8_t>& rgba) {
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> out;
    out.reserve((stride + 1) * std::size_t(height));
    std::vector<std::uint8_t> candidate;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &rgba[std::size_t(y) * stride];
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        if (strategy < 5) {
            FilterRow(strategy, row, above, stride, out);
            continue;
        }
        std::vector<std::uint8_t> best;
        long bestScore = -1;
        for (int type = 0; type < 5; ++type) {
            candidate.clear();
            FilterRow(type, row, above, stride, candidate);
            long score = 0;
            // Starts at 1 to leave out the filter type byte. Bytes count as signed, so 255 is a
            // difference of -1 and costs 1.
            for (std::size_t i = 1; i < candidate.size(); ++i)
                score += std::abs(int(std::int8_t(candidate[i])));
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                best = candidate;
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba,
                                    bool smallest) {
    // FilterImage indexes rows without checks and relies on this test.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4)
        throw std::invalid_argument("picture size does not match its pixels");
    std::vector<std::uint8_t> idat;
    // Six compressions when `smallest` is set, otherwise just the per-row heuristic.
    for (int strategy = smallest ? 0 : 5; strategy <= 5; ++strategy) {
        std::vector<std::uint8_t> packed = Compress(FilterImage(strategy, width, height, rgba));
        if (idat.empty() || packed.size() < idat.size()) idat = std::move(packed);
    }
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, std::uint32_t(width));
    PutU32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", idat);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace assetgen
