/*
 * Keeps labels in a list held by the current engine's context, in call order, until cleared.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
struct Labels {
    std::vector<Gui::Label> drawn;  // cleared, not freed, each frame
};
std::vector<Gui::Label>& L() noexcept { return Engine::Current().Context().Get<Labels>().drawn; }
}  // namespace

void Gui::DrawLabel(Rect rect, std::string text, Color color, int fontSize) {
    L().push_back(Label{rect, std::move(text), color, fontSize});
}

// The live list, not a copy: a later DrawLabel may move its elements, and Clear empties it.
const std::vector<Gui::Label>& Gui::Labels() noexcept { return L(); }

void Gui::Clear() noexcept { L().clear(); }

}  // namespace engine
