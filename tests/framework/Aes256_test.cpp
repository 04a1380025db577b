/*
 * Checks AES-256 single blocks and the padded ECB functions against a published example, against
 * OpenSSL on random data and against hand-built paddings. Evp is the independent reference in both
 * directions, and its empty result is compared with that of Aes256EcbDecrypt when input is
 * refused. EncryptRaw goes through the block cipher directly, since encrypting with padding could
 * not produce the malformed last blocks that the padding test needs.
 */
#include "framework/Aes256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Corvane::Aes256;

// Turns two digits at a time into one byte and leaves out an odd last digit. "00ff" gives 0x00 and
// 0xFF, so the result can hold zero bytes and must be used with its size.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

std::string RandomBytes(std::mt19937& rng, size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(size, '\0');
    for (auto& c : out) c = static_cast<char>(byte(rng));
    return out;
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// The reference: OpenSSL's EVP AES-256-ECB with its default PKCS#7 padding. Empty when
// EVP refuses (bad padding, incomplete input).
std::optional<std::string> Evp(std::string_view key, std::string_view input, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
    // ECB takes no initialisation vector, hence the null. EVP reads 32 bytes from the key pointer
    // without being told a length, so the caller must pass a key of that size.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                                  encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("EVP init failed");
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of input encrypt to 32.
    std::string out(input.size() + 16, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int final = 0;
    // Update writes blocks as they fill up and Final writes the rest after them; when decrypting,
    // Final is also the call that checks the padding, so its failure is an expected answer and not
    // a broken test.
    if (EVP_CipherUpdate(ctx.get(), bytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), bytes + written, &final) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + final));
    return out;
}

// Ciphertext whose plaintext is exactly `plain` (whole blocks, no padding added), to put
// any padding form behind the cipher.
std::string EncryptRaw(std::string_view key, std::string plain) {
    const Aes256 aes(key);
    auto* bytes = reinterpret_cast<uint8_t*>(plain.data());
    for (size_t i = 0; i < plain.size(); i += Aes256::kBlockSize) { aes.EncryptBlock(bytes + i, bytes + i); }
    return plain;
}

TEST(Aes256Test, MatchesTheFips197Aes256Example) {
    const std::string key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const std::string plain = FromHex("00112233445566778899aabbccddeeff");
    const std::string cipher = FromHex("8ea2b7ca516745bfeafc49904b496089");
    const Aes256 aes(key);
    uint8_t block[16];
    aes.EncryptBlock(reinterpret_cast<const uint8_t*>(plain.data()), block);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 16), cipher);
    aes.DecryptBlock(block, block);  // in place
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 16), plain);
}

TEST(Aes256Test, EcbMatchesOpenSslAndRoundTrips) {
    std::mt19937 rng(20261222);
    for (size_t size : {0, 1, 15, 16, 17, 31, 32, 1000}) {
        SCOPED_TRACE(size);
        const std::string key = RandomBytes(rng, 32);
        const std::string plain = RandomBytes(rng, size);
        const std::string cipher = Corvane::Aes256EcbEncrypt(key, plain);
        // Padding is added even to full blocks: 15 bytes give 16, 16 give 32, and empty input
        // gives 16.
        EXPECT_EQ(cipher.size(), (size / 16 + 1) * 16);
        EXPECT_EQ(cipher, Evp(key, plain, true));
        EXPECT_EQ(Corvane::Aes256EcbDecrypt(key, cipher), plain);
        // Another key turns the bytes into something else.
        const std::string other = RandomBytes(rng, 32);
        EXPECT_NE(Corvane::Aes256EcbEncrypt(other, plain), cipher);
    }
}

TEST(Aes256Test, DecryptAcceptsExactlyStrictPkcs7Padding) {
    const std::string key = "01234567890123456789012345678901";
    const std::string body(16, 'x');
    struct Case {
        const char* name;
        std::string lastBlock;             // the plaintext's final block, as decrypted
        std::optional<std::string> plain;  // what decrypting gives, empty if refused
    };
    // The last byte n must lie in 1 to 16, and the last n bytes must equal n. Sixteen bytes of
    // 0x11 agree with each other but claim 17, more than a block; 0x0F before fifteen bytes of
    // 0x10 claims 16 and fails at the first byte.
    const Case cases[] = {
        {"last byte 0", std::string(15, 'a') + '\x00', std::nullopt},
        {"last byte 17", std::string(15, '\x11') + '\x11', std::nullopt},
        {"last byte 255", std::string(16, '\xFF'), std::nullopt},
        {"mismatch next to the last", std::string(13, 'a') + "\x03\x02\x03", std::nullopt},
        {"mismatch at the first padding byte", "\x0F" + std::string(15, '\x10'), std::nullopt},
        {"one byte", std::string(15, 'a') + '\x01', body + std::string(15, 'a')},
        {"three bytes", std::string(13, 'a') + "\x03\x03\x03", body + std::string(13, 'a')},
        {"a whole padding block", std::string(16, '\x10'), body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cipher = EncryptRaw(key, body + c.lastBlock);
        EXPECT_EQ(Corvane::Aes256EcbDecrypt(key, cipher), c.plain);
        EXPECT_EQ(Evp(key, cipher, false), c.plain);  // EVP draws the same line
    }
}

TEST(Aes256Test, RefusesIncompleteInputAndKeysOfOtherSizes) {
    const std::string key(32, 'k');
    // Even empty plaintext encrypts to one block, so zero bytes are as incomplete as 15 or 17.
    for (size_t size : {0, 15, 17, 33}) {
        EXPECT_EQ(Corvane::Aes256EcbDecrypt(key, std::string(size, 'c')), std::nullopt) << size;
    }
    for (size_t size : {0, 16, 24, 31, 33}) {
        SCOPED_TRACE(size);
        const std::string badKey(size, 'k');
        EXPECT_THROW(Aes256{badKey}, std::invalid_argument);
        EXPECT_THROW(Corvane::Aes256EcbEncrypt(badKey, "hello"), std::invalid_argument);
        EXPECT_THROW(Corvane::Aes256EcbDecrypt(badKey, std::string(16, 'c')), std::invalid_argument);
    }
}

}  // namespace
