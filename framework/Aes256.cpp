#include "framework/Aes256.h"

#include <stdexcept>

namespace Corvane {
namespace {

using Block = std::array<uint8_t, Aes256::kBlockSize>;
using Table = std::array<uint8_t, 256>;

// ---- Arithmetic in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1 ------------------------------

constexpr uint8_t XTime(uint8_t b) { return static_cast<uint8_t>((b << 1) ^ ((b >> 7) * 0x1B)); }

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    for (; b != 0; b >>= 1, a = XTime(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

// The S-box, derived rather than typed in: the multiplicative inverse (a^254; 0 for 0)
// followed by the affine transformation b ^ rotl(b,1..4) ^ 0x63.
constexpr Table MakeSBox() {
    Table box{};
    for (int x = 0; x < 256; ++x) {
        uint8_t inverse = 1;
        uint8_t power = static_cast<uint8_t>(x);
        for (int e = 254; e != 0; e >>= 1, power = Mul(power, power)) {
            if (e & 1) inverse = Mul(inverse, power);
        }
        if (x == 0) inverse = 0;
        uint8_t s = 0x63;
        for (int shift = 0; shift < 5; ++shift) {
            s ^= static_cast<uint8_t>((inverse << shift) | (inverse >> (8 - shift)));
        }
        box[static_cast<size_t>(x)] = s;
    }
    return box;
}

constexpr Table Invert(const Table& box) {
    Table inverse{};
    for (int x = 0; x < 256; ++x) inverse[box[static_cast<size_t>(x)]] = static_cast<uint8_t>(x);
    return inverse;
}

constexpr Table kSBox = MakeSBox();
constexpr Table kInvSBox = Invert(kSBox);
static_assert(kSBox[0x00] == 0x63 && kSBox[0x53] == 0xED && kSBox[0xFF] == 0x16);
static_assert(kInvSBox[0x63] == 0x00 && kInvSBox[0xED] == 0x53);

// ---- The round steps; the state is column-major: byte r + 4c is row r, column c ------

void AddRoundKey(Block& state, const uint8_t* roundKey) {
    for (size_t i = 0; i < state.size(); ++i) state[i] ^= roundKey[i];
}

// Row r turns r columns to the left (to the right for the inverse): output byte i comes
// from input byte order[i].
constexpr std::array<uint8_t, 16> ShiftOrder(bool inverse) {
    std::array<uint8_t, 16> order{};
    for (size_t r = 0; r < 4; ++r) {
        for (size_t c = 0; c < 4; ++c) {
            const size_t from = inverse ? (c + 4 - r) % 4 : (c + r) % 4;
            order[r + 4 * c] = static_cast<uint8_t>(r + 4 * from);
        }
    }
    return order;
}

constexpr std::array<uint8_t, 16> kShift = ShiftOrder(false);
constexpr std::array<uint8_t, 16> kInvShift = ShiftOrder(true);

// SubBytes and ShiftRows together (they commute: one acts on each byte, the other only
// moves bytes).
void SubShift(Block& state, const Table& box, const std::array<uint8_t, 16>& order) {
    const Block in = state;
    for (size_t i = 0; i < state.size(); ++i) state[i] = box[in[order[i]]];
}

// Each column times the circulant matrix whose first row is {02 03 01 01}, written with
// XTime: b_r = a_r ^ t ^ 2(a_r ^ a_r+1), where t is the sum of the column.
void MixColumns(Block& state) {
    for (size_t c = 0; c < 16; c += 4) {
        const uint8_t a0 = state[c], a1 = state[c + 1], a2 = state[c + 2], a3 = state[c + 3];
        const uint8_t t = a0 ^ a1 ^ a2 ^ a3;
        state[c] = a0 ^ t ^ XTime(a0 ^ a1);
        state[c + 1] = a1 ^ t ^ XTime(a1 ^ a2);
        state[c + 2] = a2 ^ t ^ XTime(a2 ^ a3);
        state[c + 3] = a3 ^ t ^ XTime(a3 ^ a0);
    }
}

// The inverse matrix, first row {0e 0b 0d 09}, is the forward one times the one with first
// row {05 00 04 00}: each byte becomes 5 times itself plus 4 times the byte two rows away,
// then the column mixes as going forward.
void InvMixColumns(Block& state) {
    for (size_t c = 0; c < 16; c += 4) {
        uint8_t* a = &state[c];
        const uint8_t u = XTime(XTime(a[0] ^ a[2]));
        const uint8_t v = XTime(XTime(a[1] ^ a[3]));
        a[0] ^= u;
        a[1] ^= v;
        a[2] ^= u;
        a[3] ^= v;
    }
    MixColumns(state);
}

}  // namespace

Aes256::Aes256(std::string_view key) {
    if (key.size() != kKeySize) throw std::invalid_argument("AES-256 needs a 32-byte key");
    // Key expansion over 4-byte words: the first eight are the key. Each later word is the
    // word eight before it plus the previous word, which every eighth word first rotates,
    // substitutes and adds the round constant to, and the word four after that substitutes.
    constexpr size_t kKeyWords = kKeySize / 4;
    constexpr size_t kWords = kScheduleSize / 4;
    for (size_t i = 0; i < kKeySize; ++i) m_roundKeys[i] = static_cast<uint8_t>(key[i]);
    uint8_t rcon = 0x01;
    for (size_t w = kKeyWords; w < kWords; ++w) {
        const uint8_t* previous = &m_roundKeys[4 * (w - 1)];
        std::array<uint8_t, 4> t = {previous[0], previous[1], previous[2], previous[3]};
        if (w % kKeyWords == 0) {
            t = {static_cast<uint8_t>(kSBox[t[1]] ^ rcon), kSBox[t[2]], kSBox[t[3]], kSBox[t[0]]};
            rcon = XTime(rcon);
        } else if (w % kKeyWords == 4) {
            for (auto& b : t) b = kSBox[b];
        }
        for (size_t k = 0; k < 4; ++k) {
            m_roundKeys[4 * w + k] = m_roundKeys[4 * (w - kKeyWords) + k] ^ t[k];
        }
    }
}

void Aes256::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    Block state;
    for (size_t i = 0; i < kBlockSize; ++i) state[i] = in[i];
    AddRoundKey(state, &m_roundKeys[0]);
    for (size_t round = 1; round <= kRounds; ++round) {
        SubShift(state, kSBox, kShift);
        if (round != kRounds) MixColumns(state);
        AddRoundKey(state, &m_roundKeys[kBlockSize * round]);
    }
    for (size_t i = 0; i < kBlockSize; ++i) out[i] = state[i];
}

void Aes256::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    Block state;
    for (size_t i = 0; i < kBlockSize; ++i) state[i] = in[i];
    AddRoundKey(state, &m_roundKeys[kBlockSize * kRounds]);
    for (size_t round = kRounds; round-- > 0;) {
        SubShift(state, kInvSBox, kInvShift);
        AddRoundKey(state, &m_roundKeys[kBlockSize * round]);
        if (round != 0) InvMixColumns(state);
    }
    for (size_t i = 0; i < kBlockSize; ++i) out[i] = state[i];
}

std::string Aes256EcbEncrypt(std::string_view key, std::string_view plain) {
    const Aes256 aes(key);
    const size_t padding = Aes256::kBlockSize - plain.size() % Aes256::kBlockSize;
    std::string out(plain);
    out.append(padding, static_cast<char>(padding));
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    for (size_t i = 0; i < out.size(); i += Aes256::kBlockSize) { aes.EncryptBlock(bytes + i, bytes + i); }
    return out;
}

std::optional<std::string> Aes256EcbDecrypt(std::string_view key, std::string_view cipher) {
    const Aes256 aes(key);
    if (cipher.empty() || cipher.size() % Aes256::kBlockSize != 0) return std::nullopt;
    std::string out(cipher);
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    for (size_t i = 0; i < out.size(); i += Aes256::kBlockSize) { aes.DecryptBlock(bytes + i, bytes + i); }
    const uint8_t padding = bytes[out.size() - 1];
    if (padding == 0 || padding > Aes256::kBlockSize) return std::nullopt;
    for (size_t i = out.size() - padding; i < out.size(); ++i) {
        if (bytes[i] != padding) return std::nullopt;
    }
    out.resize(out.size() - padding);
    return out;
}

}  // namespace Corvane
