/*
 * Turns a text key into formatted text. ValueByKey asks Language for the language, GetIl8N for its
 * table, the table for the text and Format for the final string. A failure in any of these steps
 * ends in one log entry there and a fixed error text for the caller.
 */
#include "framework/XIl8NManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "framework/XLog.h"

namespace Corvane {

// Leaves the default language alone. Languages added before Init are lost, so AddSupport belongs
// after registration.
void XIl8NManager::Init() {
    m_supportList.clear();
    m_il8nMap.clear();
}

void XIl8NManager::AddSupport(engine::SystemLanguage language) { m_supportList.push_back(language); }

engine::SystemLanguage XIl8NManager::Language() const {
    std::string name = engine::Preferences::GetString("language", "");
    // An empty preference counts as unset.
    if (name.empty()) name = engine::SystemLanguageName(engine::Application::GetSystemLanguage());
    return LanguageByString(name);
}

void XIl8NManager::SetLanguage(engine::SystemLanguage language) {
    engine::Preferences::SetString("language", engine::SystemLanguageName(language));
}

engine::SystemLanguage XIl8NManager::LanguageByString(const std::string& value) const {
    engine::SystemLanguage parsed{};
    if (!engine::ParseSystemLanguage(value, parsed)) {
        XLog::Error("language by string : {0} error : {1}",
                    {value, std::string("not the name or number of a language")});
        return m_defaultLanguage;
    }
    // An unsupported language falls back without a log entry; while the support list is empty,
    // every language does.
    if (std::find(m_supportList.begin(), m_supportList.end(), parsed) == m_supportList.end()) {
        return m_defaultLanguage;
    }
    return parsed;
}

std::optional<std::string> XIl8NManager::Load(engine::SystemLanguage language) const {
    const std::string name = engine::SystemLanguageName(language);
    auto text = engine::Resources::LoadText("il8n/" + name);
    // Only logs: the empty result then makes the XIl8N constructor throw.
    if (!text) XLog::Error("Load il8n {0} Error", {name});
    return text;
}

const XIl8N& XIl8NManager::GetIl8N(engine::SystemLanguage language) {
    // References to map elements survive later insertions, so a returned table stays valid until
    // Init clears the cache.
    if (auto it = m_il8nMap.find(language); it != m_il8nMap.end()) return it->second;
    // Built before it enters the cache, so a failed parse leaves the cache as it was.
    XIl8N table(Load(language));
    return m_il8nMap.emplace(language, std::move(table)).first->second;
}

std::string XIl8NManager::ValueByKey(const std::string& key, const engine::Values& args) {
    try {
        const std::optional<std::string> value = GetIl8N(Language()).ValueByKey(key);
        // Thrown so that a missing key takes the same path as a failed load or format.
        if (!value) throw engine::MissingKeyError("the key has no text in this language");
        return engine::Format(*value, args);
    } catch (const std::exception& e) {
        XLog::Error("Value By Key ({0}) Error : {1}", {key, std::string(e.what())});
        return "<Error>";
    }
}

std::string XIl8NManager::GetValueByKey(const std::string& key, const engine::Values& args) {
    return ValueByKey(key, args);
}

}  // namespace Corvane
