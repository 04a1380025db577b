/*
 * Turns an exception into log text, led by Kind() for an Error, otherwise by "std::exception".
 */
#include "engine/core/Errors.h"

namespace engine {

std::string DescribeError(const std::exception& e) {
    if (const auto* err = dynamic_cast<const Error*>(&e)) {
        return std::string(err->Kind()) + ": " + err->what();
    }
    return std::string("std::exception: ") + e.what();
}

}  // namespace engine
