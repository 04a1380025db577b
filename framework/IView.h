// What the view stack calls on a screen. The context is the one the stack opened the
// screen with; it stays owned by the stack.
#pragma once

namespace Corvane {

class XContext;

class IView {
public:
    virtual ~IView() = default;
    virtual void Init() = 0;
    virtual void OnEnter(XContext* context) = 0;
    virtual void OnExit(XContext* context) = 0;
    virtual void OnPause(XContext* context) = 0;
    virtual void OnResume(XContext* context) = 0;
};

}  // namespace Corvane
