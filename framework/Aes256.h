#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane {

// The AES block cipher with a 256-bit key (FIPS-197), written out so the game needs no
// cryptography library for its saves. Byte-oriented and table-light: clear rather than fast,
// and not constant-time (the saves are local files; the key is a deployment setting).
class Aes256 {
public:
    static constexpr size_t kKeySize = 32;
    static constexpr size_t kBlockSize = 16;
    static constexpr size_t kRounds = 14;

    // Throws std::invalid_argument unless the key is exactly 32 bytes.
    explicit Aes256(std::string_view key);

    // `in` and `out` are 16 bytes each; they may be the same buffer.
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;

private:
    // One 16-byte round key per round, plus the initial one.
    static constexpr size_t kScheduleSize = kBlockSize * (kRounds + 1);
    std::array<uint8_t, kScheduleSize> m_roundKeys{};
};

// ECB mode with PKCS#7 padding, byte for byte what OpenSSL's EVP AES-256-ECB produces.
// Encrypting always adds padding: empty input gives one full padding block.
// Both throw std::invalid_argument unless the key is 32 bytes.
std::string Aes256EcbEncrypt(std::string_view key, std::string_view plain);
// Empty if the input is not a whole number of blocks (at least one), or its padding is not
// strict PKCS#7 (last byte 1..16 and every padding byte equal to it).
std::optional<std::string> Aes256EcbDecrypt(std::string_view key, std::string_view cipher);

}  // namespace Corvane
