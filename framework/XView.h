// Base of every screen: initialised exactly once, shown on enter, hidden m_exitDelta seconds
// after exit (so that a closing animation can play), pause and resume ignored.
// Screens derive as `class XGamePanel : public engine::ComponentOf<XGamePanel, XView>` and
// call the base first in their overrides.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "framework/IView.h"

namespace Corvane {

class XView : public engine::Component, public IView {
public:
    // Scene data: seconds between OnExit and the hiding of the screen.
    float m_exitDelta = 0;

    // A screen that starts hidden awakes when first shown; OnEnter has initialised it by then.
    void Awake() override;

    // Throws the assertion "Init has cal" when called a second time.
    void Init() override;
    void OnEnter(XContext* context) override;
    // Stops every routine of this view (an earlier close included) and starts CrontabClose.
    void OnExit(XContext* context) override;
    void OnPause(XContext* context) override;
    void OnResume(XContext* context) override;

    // The Back action (Escape, a phone's Back) while this screen is on top: presses its
    // cancel button when it can be pressed. False when the screen has none, shown or not:
    // there is nowhere to go back to from it.
    virtual bool OnBackPressed();

    [[nodiscard]] bool IsInit() const noexcept { return m_isInit; }

protected:
    // Waits m_exitDelta seconds of game time, at least one frame, then hides the screen
    // unless it has been entered again meanwhile.
    engine::Routine CrontabClose();

    bool m_isInit = false;

private:
    // Counts the entries: a close that was started before the latest entry hides nothing,
    // so a screen entered again while closing stays shown.
    int m_enterCount = 0;
};

}  // namespace Corvane
