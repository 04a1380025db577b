// The localisation service: turns a text key into the text of the current language. The
// current language is the preference "language" or else the system language, restricted
// to the languages added with AddSupport; tables are read on first use and cached.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/runtime/Application.h"
#include "framework/XIl8N.h"
#include "framework/XManager.h"

namespace Corvane {

class XIl8NManager : public engine::ComponentOf<XIl8NManager, XManager> {
public:
    void Init() override;

    [[nodiscard]] engine::SystemLanguage DefaultLanguage() const noexcept { return m_defaultLanguage; }
    void SetDefaultLanguage(engine::SystemLanguage language) noexcept { m_defaultLanguage = language; }

    void AddSupport(engine::SystemLanguage language);
    [[nodiscard]] const std::vector<engine::SystemLanguage>& SupportList() const noexcept {
        return m_supportList;
    }

    // The current language, evaluated anew at every call: the preference may change at any
    // time.
    [[nodiscard]] engine::SystemLanguage Language() const;
    // Stores the name under the preference "language"; announces nothing, keeps the cache.
    void SetLanguage(engine::SystemLanguage language);

    [[nodiscard]] engine::SystemLanguage LanguageByString(const std::string& value) const;
    [[nodiscard]] std::optional<std::string> Load(engine::SystemLanguage language) const;
    // The cached table, read on first use. Throws when the resource is missing or invalid;
    // then nothing is cached and the next call reads again.
    const XIl8N& GetIl8N(engine::SystemLanguage language);
    [[nodiscard]] bool IsCached(engine::SystemLanguage language) const {
        return m_il8nMap.contains(language);
    }

    // The formatted text of `key` in the current language, or "<Error>" (logged).
    [[nodiscard]] std::string ValueByKey(const std::string& key, const engine::Values& args = {});
    [[nodiscard]] std::string GetValueByKey(const std::string& key, const engine::Values& args = {});

private:
    engine::SystemLanguage m_defaultLanguage = engine::SystemLanguage::English;
    std::vector<engine::SystemLanguage> m_supportList;
    std::map<engine::SystemLanguage, XIl8N> m_il8nMap;
};

}  // namespace Corvane
