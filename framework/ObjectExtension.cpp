/*
 * Turns a failed condition into an exception, formatting the message only when the check fails.
 */
#include "framework/ObjectExtension.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace Corvane {

void ObjectExtension::Assert(bool condition, std::string_view msg, const engine::Values& args) {
    if (condition) return;
    throw engine::AssertionError(engine::Format(msg, args));
}

}  // namespace Corvane
