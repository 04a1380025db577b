/*
 * Keeps labels in one unlocked list in call order; the reference from Labels() sees later
 * additions, and Clear() empties it.
 */
#include "engine/ui/Gui.h"

namespace engine {
namespace {
std::vector<Gui::Label> g_labels;  // cleared, not freed, each frame
}

void Gui::DrawLabel(Rect rect, std::string text, Color color, int fontSize) {
    g_labels.push_back(Label{rect, std::move(text), color, fontSize});
}

const std::vector<Gui::Label>& Gui::Labels() noexcept { return g_labels; }

void Gui::Clear() noexcept { g_labels.clear(); }

}  // namespace engine
