// The empty marker borne by managers, models and commands.
#pragma once

namespace Corvane {

class XObject {
public:
    virtual ~XObject() = default;
};

}  // namespace Corvane
