// Adapter to an advertising service.
#pragma once

#include "framework/EAdsPos.h"
#include "framework/EAdsType.h"

namespace Corvane {

// Abstract interface through which advertisements are loaded and shown by kind and position, but
// hidden by kind alone.
class IAds {
public:
    virtual ~IAds() = default;
    virtual void Init() = 0;
    virtual void Load(EAdsType adsType, EAdsPos adsPos) = 0;
    virtual void Show(EAdsType adsType, EAdsPos adsPos) = 0;
    virtual void Hide(EAdsType adsType) = 0;
};

}  // namespace Corvane
