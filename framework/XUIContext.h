// The stack of open screens and the lifecycle calls each change makes: the covered screen
// is paused before the new one enters, the leaving one exits before the uncovered one
// resumes. Calls are made by screen name, so equal names share one view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/XContext.h"

namespace Corvane {

class XUIManager;
class XView;

class XUIContext {
public:
    void Init(XUIManager* uiManager);

    [[nodiscard]] bool IsOpen(const std::string& viewName) const;
    // A context whose screen has no view is refused (GetView has logged why): the stack
    // and every view stay as they were.
    void Push(std::shared_ptr<XContext> nextContext);
    void Pop();
    void PopAndPush(std::shared_ptr<XContext> nextContext);

    [[nodiscard]] size_t Count() const noexcept { return m_contextStack.size(); }
    [[nodiscard]] XContext* Top() const noexcept {
        return m_contextStack.empty() ? nullptr : m_contextStack.back().get();
    }
    // The screen names from the bottom of the stack to its top.
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    XView* ViewOf(const XContext& context) const;
    void Enter(XView* view, std::shared_ptr<XContext> context);
    // After every change: input belongs to the screen now on top, and to no other.
    void GiveInputToTop() const;

    std::vector<std::shared_ptr<XContext>> m_contextStack;  // back() is the top
    XUIManager* m_uiManager = nullptr;
};

}  // namespace Corvane
