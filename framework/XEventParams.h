// The arguments of one event send: a copy of the sender's array, shared by every handler.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "framework/XObject.h"

namespace Corvane {

class XEventParams {
public:
    XEventParams() = default;
    explicit XEventParams(engine::Values argvs) : m_params(std::move(argvs)) {}

    // Argument `index`, or null when there is none; a negative index raises OutOfRangeError.
    [[nodiscard]] engine::Value GetArgv(int index) const;

    // Argument `index` as a T: T's default when missing or null; CastError when it holds
    // another type (numbers are not converted between types). An object pointer reads as
    // the object's own class or any class it derives from, whatever pointer type it was
    // sent through, and as a pointer to const; never a const one as a non-const one.
    template <class T>
    [[nodiscard]] T GetArgv(int index) const {
        const engine::Value* v = At(index);
        if (v == nullptr || v->IsNull()) return T{};
        if (const T* p = v->TryGet<T>()) return *p;
        if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
            if (auto found = AsClass<T>(*v)) return *found;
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
    // The stored object pointer as T: caught as T when T is the stored class or one above
    // it; else caught as one of the two roots every object of the program derives from and
    // cast from there (down to its own class, or across to another of its bases).
    template <class T>
    static std::optional<T> AsClass(const engine::Value& v) {
        constexpr bool kConst = std::is_const_v<std::remove_pointer_t<T>>;
        try {
            v.ThrowPointer();
        } catch (T p) { return p; } catch (...) {
        }
        try {
            v.ThrowPointer();
        } catch (engine::Object* p) { return Cast<T>(p); } catch (XObject* p) {
            return Cast<T>(p);
        } catch (...) {}
        if constexpr (kConst) {  // a pointer to const reads only as one
            try {
                v.ThrowPointer();
            } catch (const engine::Object* p) { return Cast<T>(p); } catch (const XObject* p) {
                return Cast<T>(p);
            } catch (...) {}
        }
        return std::nullopt;
    }
    template <class T, class Root>
    static std::optional<T> Cast(Root* p) {
        if (p == nullptr) return T{};
        if constexpr (std::is_polymorphic_v<std::remove_pointer_t<T>>) {
            if (T d = dynamic_cast<T>(p)) return d;
        }
        return std::nullopt;
    }

    std::optional<engine::Values> m_params;
};

}  // namespace Corvane
