// Base64 text of bytes (RFC 4648 alphabet, "=" padding, no line breaks), the form of an
// encrypted record's file.
#pragma once

#include <string>
#include <string_view>

namespace Corvane {

class Base64 {
public:
    [[nodiscard]] static std::string Encode(std::string_view bytes);
    // Strict: any character outside the alphabet, a length that is not a multiple of four or
    // misplaced padding throws engine::FormatError. White space between the characters is
    // skipped, as the standard decoder does.
    [[nodiscard]] static std::string Decode(std::string_view text);
};

}  // namespace Corvane
