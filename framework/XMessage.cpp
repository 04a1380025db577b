#include "framework/XMessage.h"

namespace Corvane {

std::string XMessage::ToString() const {
    std::string out = "Notification Name: " + m_name;
    out += "\nBody:";
    if (m_body.IsNull()) {
        out += "null";
    } else if (const auto* list = m_body.TryGet<engine::Values>()) {
        // An argument array shows as its type, as a list's default text form does.
        (void)list;
        out += "System.Object[]";
    } else {
        out += m_body.ToString();
    }
    out += "\nType:";
    out += m_type ? *m_type : std::string("null");
    return out;
}

}  // namespace Corvane
