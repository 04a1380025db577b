#pragma once

#include "framework/IMessage.h"
#include "framework/XObject.h"

namespace Corvane {

// A command: made afresh for every send of its name and run once with the message.
class XCommand : public XObject {
public:
    virtual void OnExecute(const IMessage& /*message*/) {}
};

}  // namespace Corvane
