/*
 * Names a banner position through a switch; a value without a case, say 7, falls past it and gives
 * "7".
 */
#include "framework/EAdsPos.h"

namespace Corvane {

std::string ToString(EAdsPos adsPos) {
    switch (adsPos) {
        case EAdsPos::Center: return "Center";
        case EAdsPos::Top: return "Top";
        case EAdsPos::Bottom: return "Bottom";
    }
    return std::to_string(static_cast<int>(adsPos));
}

}  // namespace Corvane
