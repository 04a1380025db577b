// A view that writes every lifecycle call into a shared journal, with what the stack looked
// like at that moment, so a test can compare the whole order of calls at once.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/XContext.h"
#include "framework/XUIContext.h"
#include "framework/XView.h"

namespace ui_test {

struct Call {
    std::string text;  // "GamePanel.OnEnter/2": view, operation, stack depth during the call
    Corvane::XContext* context = nullptr;
    bool onTopOfDrawing = false;  // the view's object was the last sibling
    bool shown = false;           // the view's object was active
};

struct Journal {
    std::vector<Call> calls;
    const Corvane::XUIContext* stack = nullptr;
    [[nodiscard]] std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.text);
        return out;
    }
};

class RecordingView : public engine::ComponentOf<RecordingView, Corvane::XView> {
public:
    Journal* journal = nullptr;

    void Init() override {
        Corvane::XView::Init();
        Record("Init", nullptr);
    }
    void OnEnter(Corvane::XContext* c) override {
        Corvane::XView::OnEnter(c);
        Record("OnEnter", c);
    }
    void OnExit(Corvane::XContext* c) override {
        Corvane::XView::OnExit(c);
        Record("OnExit", c);
    }
    void OnPause(Corvane::XContext* c) override {
        Corvane::XView::OnPause(c);
        Record("OnPause", c);
    }
    void OnResume(Corvane::XContext* c) override {
        Corvane::XView::OnResume(c);
        Record("OnResume", c);
    }

private:
    void Record(const std::string& op, Corvane::XContext* c) {
        if (journal == nullptr) return;
        std::string text = Owner()->Name() + "." + op;
        if (c != nullptr && journal->stack != nullptr) {
            text += "/" + std::to_string(journal->stack->Count());
        }
        const auto* parent = Owner()->Parent();
        const bool last =
            parent != nullptr && Owner()->SiblingIndex() == static_cast<int>(parent->ChildCount()) - 1;
        journal->calls.push_back(Call{text, c, last, Owner()->ActiveSelf()});
    }
};

}  // namespace ui_test
