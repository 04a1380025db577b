#pragma once

namespace Corvane {

// Marker borne by the controller.
class IController {
public:
    virtual ~IController() = default;
};

}  // namespace Corvane
