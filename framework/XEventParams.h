// The arguments of one event send: a copy of the sender's array, shared by every handler.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Errors.h"
#include "engine/Object.h"
#include "engine/Value.h"
#include "framework/XObject.h"

namespace Corvane {

class XEventParams {
public:
    XEventParams() = default;
    explicit XEventParams(engine::Values argvs) : m_params(std::move(argvs)) {}

    // Argument `index`, or null when there is none; a negative index raises OutOfRangeError.
    [[nodiscard]] engine::Value GetArgv(int index) const;

    // Argument `index` as a T: T's default when missing or null; CastError when it holds
    // another type (numbers are not converted between types). A pointer argument also
    // reads as a pointer to const, and one stored as engine::Object* or XObject* reads as
    // any class derived from it.
    template <class T>
    [[nodiscard]] T GetArgv(int index) const {
        const engine::Value* v = At(index);
        if (v == nullptr || v->IsNull()) return T{};
        if (const T* p = v->TryGet<T>()) return *p;
        if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_pointer_t<T>;
            if constexpr (std::is_const_v<Pointee>) {
                if (auto* p = v->TryGet<std::remove_const_t<Pointee>*>()) return *p;
            }
            if constexpr (std::is_polymorphic_v<Pointee>) {
                if (auto found = DownCast<T, engine::Object>(*v)) return *found;
                if (auto found = DownCast<T, XObject>(*v)) return *found;
            }
        }
        ThrowCastError(index, v->Type(), typeid(T));
    }

    [[nodiscard]] bool HasParams() const noexcept { return m_params.has_value(); }
    [[nodiscard]] size_t Count() const noexcept { return m_params ? m_params->size() : 0; }

private:
    // Null past the end; raises OutOfRangeError for a negative index.
    [[nodiscard]] const engine::Value* At(int index) const;
    [[noreturn]] static void ThrowCastError(int index, const std::type_info& stored,
                                            const std::type_info& wanted);
    // The stored Base pointer (const too, when T allows) cast down to T, if it is one.
    template <class T, class Base>
    static std::optional<T> DownCast(const engine::Value& v) {
        if (auto* p = v.TryGet<Base*>()) {
            if (*p == nullptr) return T{};
            if (auto* d = dynamic_cast<T>(*p)) return d;
        }
        if constexpr (std::is_const_v<std::remove_pointer_t<T>>) {
            if (auto* p = v.TryGet<const Base*>()) {
                if (*p == nullptr) return T{};
                if (auto* d = dynamic_cast<T>(*p)) return d;
            }
        }
        return std::nullopt;
    }

    std::optional<engine::Values> m_params;
};

}  // namespace Corvane
