// A screen request: the name of a view and an optional bundle of arguments.
#pragma once

#include <memory>
#include <string>

#include "framework/IMessage.h"
#include "framework/XBundle.h"

namespace Corvane {

class XContext : public IMessage {
public:
    [[nodiscard]] static std::shared_ptr<XContext> Create(std::string name);
    [[nodiscard]] static std::shared_ptr<XContext> Create(std::string name, std::shared_ptr<XBundle> bundle);

    // "Context {0}" with the name.
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::shared_ptr<XBundle>& Bundle() const noexcept { return m_bundle; }
    void SetBundle(std::shared_ptr<XBundle> bundle) { m_bundle = std::move(bundle); }

private:
    std::string m_name;
    std::shared_ptr<XBundle> m_bundle;
};

}  // namespace Corvane
