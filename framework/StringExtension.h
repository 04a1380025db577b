#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

struct StringExtension {
    // The lines of `text`, cut at CR, LF or CR LF; zero-length lines are dropped, all others
    // kept unchanged and in order.
    [[nodiscard]] static std::vector<std::string> SplitLines(std::string_view text);
};

}  // namespace Corvane
