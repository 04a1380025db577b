/*
 * Finds one argument of a send by position and words the error for a type mismatch. Both GetArgv
 * forms go through At, which gives null past the end but throws below zero.
 */
#include "framework/XEventParams.h"

#include "framework/ClassName.h"

namespace Corvane {

const engine::Value* XEventParams::At(int index) const {
    if (index < 0) {
        throw engine::OutOfRangeError("Index was out of range. Must be non-negative: " +
                                      std::to_string(index));
    }
    // The sign was checked above, so the cast cannot turn a negative index into a huge one.
    if (!m_params || static_cast<size_t>(index) >= m_params->size()) return nullptr;
    return &(*m_params)[static_cast<size_t>(index)];
}

engine::Value XEventParams::GetArgv(int index) const {
    const engine::Value* v = At(index);
    return v ? *v : engine::Value();
}

void XEventParams::ThrowCastError(int index, const std::type_info& stored, const std::type_info& wanted) {
    throw engine::CastError("Unable to cast argument " + std::to_string(index) + " of type '" +
                            DemangledName(stored, false) + "' to type '" + DemangledName(wanted, false) +
                            "'.");
}

}  // namespace Corvane
