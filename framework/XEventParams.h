// The arguments of one event send: a copy of the sender's array, shared by every handler.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "engine/Errors.h"
#include "engine/Object.h"
#include "engine/Value.h"

namespace Corvane {

class XEventParams {
public:
    XEventParams() = default;
    explicit XEventParams(engine::Values argvs) : m_params(std::move(argvs)) {}

    // Argument `index`, or null when there is none; a negative index raises OutOfRangeError.
    [[nodiscard]] engine::Value GetArgv(int index) const;

    // Argument `index` as a T: T's default when missing or null; CastError when it holds
    // another type (numbers are not converted between types).
    template <class T>
    [[nodiscard]] T GetArgv(int index) const {
        const engine::Value v = GetArgv(index);
        if (v.IsNull()) return T{};
        if (const T* p = v.TryGet<T>()) return *p;
        if constexpr (std::is_pointer_v<T> &&
                      std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
            if (auto* const* o = v.TryGet<engine::Object*>()) {
                if (auto* d = dynamic_cast<T>(*o)) return d;
            }
        }
        throw engine::CastError(std::string("Unable to cast argument ") + std::to_string(index) +
                                " of type '" + v.Type().name() + "' to type '" +
                                typeid(T).name() + "'.");
    }

    [[nodiscard]] bool HasParams() const noexcept { return m_params.has_value(); }
    [[nodiscard]] size_t Count() const noexcept { return m_params ? m_params->size() : 0; }

private:
    std::optional<engine::Values> m_params;
};

}  // namespace Corvane
