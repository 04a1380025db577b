/*
 * Holds the live screen stack against a list of rules and returns the first one broken as text,
 * with the stack appended once it could be read. The tests run in an order that later ones lean
 * on: front() and back() need a stack that isn't empty, and the top screen's view is used only
 * after the loop has found it.
 */
#include "app/ScreenCheck.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/XUIManager.h"
#include "framework/XView.h"
#include "game/XGame.h"

namespace {

bool IsOverlay(const std::string& name) {
    return name == "SettingPanel" || name == "GameOverPanel" || name == "EndingPanel";
}

std::string StackText(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : " > ") + name;
    return text.empty() ? "empty" : text;
}

}  // namespace

std::optional<std::string> CheckGameScreens() {
    Corvane::XUIManager* ui = XGame::UIManager();
    if (ui == nullptr || ui->UIContext() == nullptr) return "the game has no screen stack";
    const std::vector<std::string> names = ui->UIContext()->Names();
    auto wrong = [&](const std::string& what) { return what + " (stack: " + StackText(names) + ")"; };
    if (names.empty()) return wrong("the screen stack is empty");
    // Only the bottom entry matters: an overlay higher up has a screen under it by position.
    if (IsOverlay(names.front())) return wrong(names.front() + " has no screen beneath it");
    for (const auto& name : names) {
        Corvane::XView* view = ui->GetView(name);
        if (view == nullptr || !view->Owner()->ActiveInHierarchy())
            return wrong(name + " is open but not shown");
    }
    // No null test on the view here, since the loop above has already returned for a missing one.
    // A top screen without an InputGroup passes.
    const auto* group = ui->GetView(names.back())->Owner()->GetComponent<engine::InputGroup>();
    if (group != nullptr && !group->interactable)
        return wrong(names.back() + " is on top but takes no input");
    if (!engine::Input::Enabled()) return wrong("input is off");
    return std::nullopt;
}
