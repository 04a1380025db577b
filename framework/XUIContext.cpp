/*
 * Keeps the stack of open contexts and turns each change into lifecycle calls on their views,
 * which are looked up by context name through the UI manager each time and not stored here. Push,
 * Pop and PopAndPush first resolve the views they need and return early if one is missing. After
 * the calls they hand input to whatever is then on top. Init has to supply the manager first.
 */
#include "framework/XUIContext.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "framework/XLog.h"
#include "framework/XUIManager.h"
#include "framework/XView.h"

namespace Corvane {

// Former contexts are dropped without OnExit. The manager is kept as a plain pointer, so it must
// outlive its use here.
void XUIContext::Init(XUIManager* uiManager) {
    m_contextStack.clear();
    m_uiManager = uiManager;
}

bool XUIContext::IsOpen(const std::string& viewName) const {
    return std::any_of(m_contextStack.begin(), m_contextStack.end(),
                       [&](const auto& c) { return c->Name() == viewName; });
}

std::vector<std::string> XUIContext::Names() const {
    std::vector<std::string> names;
    names.reserve(m_contextStack.size());
    for (const auto& c : m_contextStack) names.push_back(c->Name());
    return names;
}

// Without a manager every lookup gives null, which makes a push before Init a refused one.
XView* XUIContext::ViewOf(const XContext& context) const {
    return m_uiManager ? m_uiManager->GetView(context.Name()) : nullptr;
}

// The context is on the stack and the view on top of the drawing order before OnEnter.
void XUIContext::Enter(XView* view, std::shared_ptr<XContext> context) {
    // Taken before the move, which leaves `context` empty; the stack entry then owns the object.
    XContext* raw = context.get();
    m_contextStack.push_back(std::move(context));
    view->Owner()->SetAsLastSibling();
    view->OnEnter(raw);
}

// An empty stack passes null, so no screen owns input.
void XUIContext::GiveInputToTop() const {
    if (m_uiManager == nullptr) return;
    m_uiManager->GiveInputTo(m_contextStack.empty() ? nullptr : ViewOf(*m_contextStack.back()));
}

void XUIContext::Push(std::shared_ptr<XContext> nextContext) {
    XLog::Warn("Push : {0}", {nextContext ? nextContext->Name() : std::string()});
    if (!nextContext) return;
    // Every view is looked up before any call, so a refused push changes nothing.
    XView* next = ViewOf(*nextContext);
    if (next == nullptr) return;
    if (!m_contextStack.empty()) {
        XContext* top = m_contextStack.back().get();
        XView* covered = ViewOf(*top);
        if (covered == nullptr) return;
        covered->OnPause(top);
    }
    Enter(next, std::move(nextContext));
    GiveInputToTop();
}

void XUIContext::Pop() {
    XLog::Warn("Pop");
    if (m_contextStack.empty()) return;
    XView* leaving = ViewOf(*m_contextStack.back());
    if (leaving == nullptr) return;
    // The screen about to be uncovered is checked before anything leaves. With A, B, C on the
    // stack the size is 3 and index 1 is B; with A alone the check is skipped and the stack ends
    // up empty.
    if (m_contextStack.size() > 1 && ViewOf(*m_contextStack[m_contextStack.size() - 2]) == nullptr) {
        return;
    }
    // Kept alive through OnExit although it is off the stack already.
    std::shared_ptr<XContext> popped = std::move(m_contextStack.back());
    m_contextStack.pop_back();
    leaving->OnExit(popped.get());
    // Read again: OnExit may have changed the stack.
    if (!m_contextStack.empty()) {
        XContext* top = m_contextStack.back().get();
        if (XView* view = ViewOf(*top)) view->OnResume(top);
    }
    GiveInputToTop();
}

void XUIContext::PopAndPush(std::shared_ptr<XContext> nextContext) {
    XLog::Warn("PopAndPush : {0}", {nextContext ? nextContext->Name() : std::string()});
    if (!nextContext) return;
    XView* next = ViewOf(*nextContext);
    if (next == nullptr) return;
    // The screen below the leaving one gets no call: with A, B on the stack and C coming, B exits
    // and C enters while A stays paused. On an empty stack this acts as a plain push.
    if (!m_contextStack.empty()) {
        XView* leaving = ViewOf(*m_contextStack.back());
        if (leaving == nullptr) return;
        std::shared_ptr<XContext> popped = std::move(m_contextStack.back());
        m_contextStack.pop_back();
        leaving->OnExit(popped.get());
    }
    Enter(next, std::move(nextContext));
    GiveInputToTop();
}

}  // namespace Corvane
