/*
 * Names an advertisement kind through a switch; a value without a case, say 5, falls past it and
 * gives "5".
 */
#include "framework/EAdsType.h"

namespace Corvane {

std::string ToString(EAdsType adsType) {
    switch (adsType) {
        case EAdsType::Banner: return "Banner";
        case EAdsType::FullScreen: return "FullScreen";
        case EAdsType::Video: return "Video";
    }
    return std::to_string(static_cast<int>(adsType));
}

}  // namespace Corvane
