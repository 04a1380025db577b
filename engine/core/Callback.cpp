#include "engine/core/Callback.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void ReportCallbackError(const char* where, const Object* context, std::exception_ptr error) {
    std::string text = std::string("Exception in ") + where;
    if (context && !context->IsDestroyed()) text += " of " + context->Name();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) { text += ": " + DescribeError(e); } catch (...) {
        text += ": unknown exception";
    }
    try {
        Log::Raw(LogChannel::Error, text, context);
    } catch (...) {
        // A failing sink must not take the frame loop down with it.
    }
}

}  // namespace engine
