/*
 * Turns bytes into Base64 text and back through 24-bit groups: three bytes on one side, four 6-bit
 * digits on the other. Encode indexes the alphabet table, and Decode reverses that through Value
 * after dropping white space and counting the trailing padding. No state is kept between calls,
 * and empty input gives empty output.
 */
#include "framework/Base64.h"

#include <cstdint>

#include "engine/core/Errors.h"

namespace Corvane {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet, so the ranges must keep the table's order: 'a' gives 26 and '0' gives 52.
// The -1 also covers '=', which is how misplaced padding gets rejected.
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the unsigned char casts, a byte of 0x80 or more could sign-extend and push the
        // table index out of range.
        const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A lone 'M' (0x4D) makes v 0x4D0000, whose top digits are 19 and 16, giving "TQ==".
        uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Decode(std::string_view text) {
    static const char* const kBad =
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
        "than two padding characters, or an illegal character among the padding characters.";
    std::string chars;
    chars.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        chars += c;
    }
    if (chars.size() % 4 != 0) throw engine::FormatError(kBad);
    size_t padding = 0;
    // Counting stops at three, which is enough to tell too many from an allowed number.
    while (padding < chars.size() && padding < 3 && chars[chars.size() - 1 - padding] == '=') { ++padding; }
    if (padding > 2) throw engine::FormatError(kBad);
    std::string out;
    out.reserve(chars.size() / 4 * 3);
    for (size_t i = 0; i < chars.size(); i += 4) {
        int v[4];
        const bool last = i + 4 == chars.size();
        for (int k = 0; k < 4; ++k) {
            const char c = chars[i + static_cast<size_t>(k)];
            // '=' stands for zero bits only within the counted tail of the last group; elsewhere
            // it falls through to Value.
            if (last && c == '=' && k >= 4 - static_cast<int>(padding)) {
                v[k] = 0;
                continue;
            }
            v[k] = Value(c);
            if (v[k] < 0) throw engine::FormatError(kBad);
        }
        const uint32_t n = static_cast<uint32_t>(v[0]) << 18 | static_cast<uint32_t>(v[1]) << 12 |
                           static_cast<uint32_t>(v[2]) << 6 | static_cast<uint32_t>(v[3]);
        out += static_cast<char>(n >> 16);
        // With "TQ==" padding is 2, so only the top byte is written.
        if (!last || padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (!last || padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace Corvane
