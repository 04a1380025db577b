// The simple class name of a type (no namespace), the key of the manager and model maps.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Corvane {

// The readable name of `type`; with `simple`, without the namespace of the class itself
// (template arguments keep theirs).
inline std::string DemangledName(const std::type_info& type, bool simple = true) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    if (!simple) return full;
    // Keep the last segment of the qualified name.
    const size_t angle = full.find('<');
    const size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

template <class T>
[[nodiscard]] const std::string& SimpleClassName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

}  // namespace Corvane
