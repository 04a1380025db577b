// Pointer input: clicks on release over the pressed button, the input event object as the
// switch for all input, and hit tests that follow drawing order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
        events = SceneObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
    }
    // A 200 x 200 tappable button at (x, y) that records its clicks in `clicks`.
    SceneObject* MakeButton(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
        o->SetLocalPosition({x, y, 0});
        o->SetSize({200, 200});
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick = [this](SceneObject* self) { clicks.push_back(self->Name()); };
        return o;
    }
    SceneObject* canvas = nullptr;
    SceneObject* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(InputTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    MakeButton("A", -300, 0);
    MakeButton("B", 300, 0);

    Input::PointerDown({-300, 0});
    Input::PointerUp({300, 0});  // released over another button
    Input::PointerDown({300, 0});
    Input::PointerUp({0, 0});  // released over nothing
    EXPECT_TRUE(clicks.empty());

    Input::PointerDown({-300, 0});
    EXPECT_TRUE(clicks.empty()) << "a press alone does not click";
    Input::PointerUp({-250, 50});  // moved, but still over A
    Input::Click({300, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));

    Input::PointerUp({300, 0});  // a release without a press
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(InputTest, ButtonsThatCannotBeClicked) {
    SceneObject* a = MakeButton("A", 0, 0);
    a->GetComponent<Button>()->interactable = false;
    Input::Click({0, 0});
    a->GetComponent<Button>()->interactable = true;
    Input::PointerDown({0, 0});
    a->SetActive(false);  // hidden between press and release
    Input::PointerUp({0, 0});
    a->SetActive(true);
    EXPECT_TRUE(clicks.empty());
    Input::Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(InputTest, HidingTheInputEventObjectStopsAllPointerInput) {
    MakeButton("A", 0, 0);
    events->SetActive(false);
    EXPECT_FALSE(Input::Enabled());
    Input::Click({0, 0});
    EXPECT_TRUE(clicks.empty());

    events->SetActive(true);
    Input::PointerDown({0, 0});
    events->SetActive(false);  // hidden while the pointer is down
    Input::PointerUp({0, 0});
    events->SetActive(true);
    Input::PointerUp({0, 0});  // the press was not kept across the hidden moment
    EXPECT_TRUE(clicks.empty());

    Input::Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(InputTest, TheTopmostObjectInDrawingOrderTakesTheTap) {
    SceneObject* under = MakeButton("Under", 0, 0);
    SceneObject* over = MakeButton("Over", 50, 0);  // later sibling: drawn on top
    EXPECT_EQ(Input::HitTest({20, 0}), over);
    EXPECT_EQ(Input::HitTest({-80, 0}), under) << "outside the top one";

    under->SetAsLastSibling();
    EXPECT_EQ(Input::HitTest({20, 0}), under);

    // A child is drawn over its parent, and its tap goes to the nearest button above it.
    SceneObject* icon = SceneObject::Create("Icon", under);
    icon->SetSize({40, 40});
    icon->AddComponent<Image>();
    EXPECT_EQ(Input::HitTest({0, 0}), icon);
    Input::Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});

    // A graphic that does not accept taps lets them through; so does a hidden one.
    icon->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Input::HitTest({0, 0}), under);
    under->SetActive(false);
    EXPECT_EQ(Input::HitTest({20, 0}), over);
    EXPECT_EQ(Input::HitTest({500, 900}), nullptr);
}

TEST_F(InputTest, TheTapAreaFollowsScaleAndTheTurnAboutTheVerticalAxis) {
    SceneObject* a = MakeButton("A", 0, 0);
    a->SetLocalEulerAngles({0, 60, 0});  // squeezed to half its width
    EXPECT_EQ(Input::HitTest({40, 0}), a);
    EXPECT_EQ(Input::HitTest({60, 0}), nullptr);
    a->SetLocalEulerAngles({0, 90, 0});  // edge-on
    EXPECT_EQ(Input::HitTest({0, 0}), nullptr);
    a->SetLocalEulerAngles({0, 0, 45});  // a diamond: the corner of its bounding box is empty
    EXPECT_EQ(Input::HitTest({0, 130}), a);
    EXPECT_EQ(Input::HitTest({95, 95}), nullptr);
    a->SetLocalEulerAngles({});
    canvas->SetLocalScale({2, 2, 1});
    EXPECT_EQ(Input::HitTest({190, 0}), a);
    EXPECT_EQ(Input::CanvasPoint(*a), (Vec2{0, 0}));
}

TEST_F(InputTest, AnErrorInAClickHandlerEndsThatClickOnly) {
    SceneObject* a = MakeButton("A", 0, 0);
    a->GetComponent<Button>()->SetOnClick([] { throw std::runtime_error("handler failed"); });
    Input::Click({0, 0});
    EXPECT_TRUE(log.Contains("handler failed"));
    MakeButton("B", 300, 0);
    Input::Click({300, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

}  // namespace
