/*
 * Reads and writes a bundle's map through two private helpers, Lookup and Store, which both throw
 * NullReferenceError until Init has created the map. An absent key and a stored null read alike,
 * because both reach the getters as a null value.
 */
#include "framework/XBundle.h"

namespace Corvane {
namespace {
// Lookup returns a reference, so its answer for a missing key must outlive the call.
const engine::Value kNull;
constexpr const char* kNoMap = "Object reference not set to an instance of an object (bundle without a map).";
}  // namespace

std::shared_ptr<XBundle> XBundle::Create() {
    auto b = std::make_shared<XBundle>();
    b->Init();
    return b;
}

const engine::Value& XBundle::Lookup(const std::string& key) const {
    if (!m_dataMap) throw engine::NullReferenceError(kNoMap);
    auto it = m_dataMap->find(key);
    return it == m_dataMap->end() ? kNull : it->second;
}

void XBundle::Store(const std::string& key, engine::Value value) {
    if (!m_dataMap) throw engine::NullReferenceError(kNoMap);
    (*m_dataMap)[key] = std::move(value);
}

std::optional<std::string> XBundle::GetString(const std::string& key) const {
    const engine::Value& v = Lookup(key);
    if (v.IsNull()) return std::nullopt;
    if (const auto* s = v.TryGet<std::string>()) return *s;
    throw engine::CastError("Specified cast is not valid: '" + key + "'.");
}

void XBundle::SetBundle(const std::string& key, std::shared_ptr<XBundle> value) {
    // A null pointer is stored as a plain null value, so the key stays in the map.
    Store(key, value ? engine::Value(std::move(value)) : engine::Value());
}

void XBundle::SetString(const std::string& key, std::optional<std::string> value) {
    Store(key, value ? engine::Value(std::move(*value)) : engine::Value());
}

}  // namespace Corvane
