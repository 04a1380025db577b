/*
 * Builds shared screen requests and gives their text form. The two-argument Create builds on the
 * other, which leaves the bundle null.
 */
#include "framework/XContext.h"

#include "engine/core/Format.h"

namespace Corvane {

std::shared_ptr<XContext> XContext::Create(std::string name) {
    auto c = std::make_shared<XContext>();
    c->m_name = std::move(name);
    return c;
}

std::shared_ptr<XContext> XContext::Create(std::string name, std::shared_ptr<XBundle> bundle) {
    auto c = Create(std::move(name));
    c->m_bundle = std::move(bundle);
    return c;
}

// A request named "Shop" gives "Context Shop"; the bundle is not shown.
std::string XContext::ToString() const {
    const engine::Value args[] = {engine::Value(m_name)};
    return engine::Format("Context {0}", args);
}

}  // namespace Corvane
