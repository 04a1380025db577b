// The callback boundary: an exception raised inside one engine callback (awake, start,
// update, a routine step, a click, a notification) ends that callback only. It is reported
// on the error channel and the frame goes on with the next callback.
#pragma once

#include <exception>
#include <utility>

namespace engine {

class Object;

void ReportCallbackError(const char* where, const Object* context, std::exception_ptr error);

template <class F>
bool GuardedCall(const char* where, const Object* context, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportCallbackError(where, context, std::current_exception());
        return false;
    }
}

}  // namespace engine
