// An untyped value (text, boxed number or boolean, object pointer, or null): the
// arguments of events, bundle entries and log placeholders.
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Value;
using Values = std::vector<Value>;

namespace detail {
std::string ToText(const std::string& v);
std::string ToText(bool v);
std::string ToText(int v);
std::string ToText(long v);
std::string ToText(long long v);
std::string ToText(unsigned v);
std::string ToText(unsigned long v);
std::string ToText(unsigned long long v);
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(char v);

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
std::string ToTextAny(const T& v) {
    if constexpr (requires { ToText(v); }) {
        return ToText(v);
    } else if constexpr (HasToString<T>) {
        return v.ToString();
    } else if constexpr (std::is_pointer_v<T>) {
        if (v == nullptr) return "";
        if constexpr (HasToString<std::remove_cv_t<std::remove_pointer_t<T>>>) return v->ToString();
        return std::string(typeid(std::remove_pointer_t<T>).name());
    } else {
        return std::string(typeid(T).name());
    }
}
}  // namespace detail

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : Value(std::string(text)) {}

    template <class T, class D = std::decay_t<T>>
    requires(!std::is_same_v<D, Value> && !std::is_same_v<D, std::nullptr_t> &&
             !std::is_same_v<D, const char*> && !std::is_same_v<D, char*>) Value(T&& v)
        : m_value(std::forward<T>(v)), m_text(&TextOf<D>) {
        if constexpr (std::is_pointer_v<D> && std::is_class_v<std::remove_pointer_t<D>>)
            m_throw = &ThrowAs<D>;
    }

    [[nodiscard]] bool IsNull() const noexcept { return !m_value.has_value(); }
    [[nodiscard]] const std::type_info& Type() const noexcept { return m_value.type(); }
    template <class T>
    [[nodiscard]] bool Is() const noexcept {
        return m_value.type() == typeid(T);
    }
    // The stored value if it is exactly a T, else null.
    template <class T>
    [[nodiscard]] const T* TryGet() const noexcept {
        return std::any_cast<T>(&m_value);
    }
    // A pointer to an object is thrown as the pointer type it was stored with, so that a
    // handler for any public base class catches it: how a reader that names a base (or a
    // root to cast down from) finds the object without knowing the stored type. Returns
    // without throwing for every other value.
    void ThrowPointer() const {
        if (m_throw) m_throw(m_value);
    }
    // The text form: numbers in decimal, booleans "True"/"False", null as "".
    [[nodiscard]] std::string ToString() const { return m_text ? m_text(m_value) : std::string(); }

    friend bool operator==(const Value& a, const Value& b);

private:
    template <class D>
    static std::string TextOf(const std::any& a) {
        return detail::ToTextAny(*std::any_cast<D>(&a));
    }

    template <class D>
    [[noreturn]] static void ThrowAs(const std::any& a) {
        throw *std::any_cast<D>(&a);
    }

    std::any m_value;
    std::string (*m_text)(const std::any&) = nullptr;
    void (*m_throw)(const std::any&) = nullptr;
};

}  // namespace engine
