// The message of a command: a name, an optional body and an optional type.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "framework/IMessage.h"

namespace Corvane {

class XMessage : public IMessage {
public:
    explicit XMessage(std::string name) : m_name(std::move(name)) {}
    XMessage(std::string name, engine::Value body) : m_name(std::move(name)), m_body(std::move(body)) {}
    XMessage(std::string name, engine::Value body, std::optional<std::string> type)
        : m_name(std::move(name)), m_type(std::move(type)), m_body(std::move(body)) {}

    // "Notification Name: " name "\nBody:" body-or-null "\nType:" type-or-null
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string Name() const override { return m_name; }
    [[nodiscard]] const engine::Value& Body() const noexcept { return m_body; }
    void SetBody(engine::Value body) { m_body = std::move(body); }
    [[nodiscard]] const std::optional<std::string>& Type() const noexcept { return m_type; }
    void SetType(std::optional<std::string> type) { m_type = std::move(type); }

private:
    std::string m_name;
    std::optional<std::string> m_type;
    engine::Value m_body;
};

}  // namespace Corvane
