// Kind of advertisement.
#pragma once

#include <string>

namespace Corvane {

enum class EAdsType : int { Banner = 0, FullScreen = 1, Video = 2 };

// The enumerator's name; a value outside the enumeration gives its number.
[[nodiscard]] std::string ToString(EAdsType adsType);

}  // namespace Corvane
