// Screen position of a banner advertisement.
#pragma once

#include <string>

namespace Corvane {

enum class EAdsPos : int { Center = 0, Top = 1, Bottom = 2 };

// The enumerator's name; a value outside the enumeration gives its number.
[[nodiscard]] std::string ToString(EAdsPos adsPos);

}  // namespace Corvane
