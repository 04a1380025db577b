#include "framework/XEventParams.h"

namespace Corvane {

engine::Value XEventParams::GetArgv(int index) const {
    if (index < 0) {
        throw engine::OutOfRangeError("Index was out of range. Must be non-negative: " +
                                      std::to_string(index));
    }
    if (!m_params || static_cast<size_t>(index) >= m_params->size()) return {};
    return (*m_params)[static_cast<size_t>(index)];
}

}  // namespace Corvane
