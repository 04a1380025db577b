// A bag of named, typed values (integers, texts, booleans, nested bundles) that travels
// with a screen request.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Value.h"

namespace Corvane {

class XBundle {
public:
    // A bundle with an empty map, ready to use.
    [[nodiscard]] static std::shared_ptr<XBundle> Create();
    // Gives the bundle a new, empty map. A bundle made with the plain constructor needs it
    // before any read or write.
    void Init() { m_dataMap.emplace(); }

    // T's default when the key is absent or null; CastError when it holds another type.
    template <class T>
    [[nodiscard]] T GetValue(const std::string& key) const {
        const engine::Value& v = Lookup(key);
        if (v.IsNull()) return T{};
        if (const T* p = v.TryGet<T>()) return *p;
        throw engine::CastError("Specified cast is not valid: '" + key + "'.");
    }
    [[nodiscard]] std::shared_ptr<XBundle> GetBundle(const std::string& key) const {
        return GetValue<std::shared_ptr<XBundle>>(key);
    }
    [[nodiscard]] int GetInt(const std::string& key) const { return GetValue<int>(key); }
    // Null (nullopt) when absent or stored as null.
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const;
    [[nodiscard]] bool GetBool(const std::string& key) const { return GetValue<bool>(key); }

    void SetBundle(const std::string& key, std::shared_ptr<XBundle> value);
    void SetInt(const std::string& key, int value) { Store(key, engine::Value(value)); }
    void SetString(const std::string& key, std::optional<std::string> value);
    // A null text; without this overload nullptr would build a std::string from a null pointer.
    void SetString(const std::string& key, std::nullptr_t) { Store(key, engine::Value()); }
    void SetBool(const std::string& key, bool value) { Store(key, engine::Value(value)); }

private:
    [[nodiscard]] const engine::Value& Lookup(const std::string& key) const;
    void Store(const std::string& key, engine::Value value);
    std::optional<std::map<std::string, engine::Value>> m_dataMap;
};

}  // namespace Corvane
