/*
 * Calls the bound operation through its stored thunk; an unbound handler raises before any call.
 */
#include "framework/XEventHandler.h"

#include "engine/core/Errors.h"

namespace Corvane {

void XEventHandler::operator()(XEventParams* params) const {
    if (m_call == nullptr) throw engine::NullReferenceError("The event handler is not bound.");
    m_call(*this, params);
}

}  // namespace Corvane
