// The toast: messages shown in turn, each for its time with a fade at both ends, and never
// in the way of a tap on what lies beneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Drives the toast through simulated frames and checks its text, its opacity, its hiding at the
// end, and that a click passes through it. SetUp builds a canvas with a click-counting button,
// then a separate toast tree made of a body image and a label. The toast's root stays inactive
// until its parts and times are set, so it first becomes active fully wired.
class ToastTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
        auto* button = SceneObject::Create("Beneath", canvas);
        button->SetSize({400, 400});
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick = [this](SceneObject*) { ++clicks; };

        auto* root = SceneObject::Create("Toast");
        root->SetActive(false);
        auto* body = SceneObject::Create("Body", root);
        body->SetSize({600, 200});
        panel = body->AddComponent<Image>();
        // The fades scale this value, so halfway through a fade the panel should read 0.8 * 0.5 =
        // 0.4.
        panel->color.a = 0.8f;
        label = SceneObject::Create("Text", body)->AddComponent<Text>();
        toast = root->AddComponent<Toast>();
        toast->body = body;
        toast->label = label;
        toast->showSeconds = 2;
        toast->fadeSeconds = 0.5f;
        root->SetActive(true);
        Frames(1);
    }
    Toast* toast = nullptr;
    Image* panel = nullptr;
    Text* label = nullptr;
    int clicks = 0;
};

TEST_F(ToastTest, MessagesShowInTurnAndFade) {
    EXPECT_FALSE(toast->body->ActiveSelf()) << "nothing to show";
    toast->Show("first");
    toast->Show("second");
    EXPECT_TRUE(toast->body->ActiveSelf());
    EXPECT_EQ(label->text, "first");
    EXPECT_EQ(toast->Waiting(), 1u);
    Frames(1, 0.25);
    EXPECT_NEAR(panel->color.a, 0.4f, 1e-4) << "half faded in";
    Frames(2, 0.25);
    EXPECT_NEAR(panel->color.a, 0.8f, 1e-4) << "the scene data's opacity, not more";
    // These frames bring the first message to 0.75 + 1.0 = 1.75 s, leaving 0.25 s of its 2 s,
    // which is half a fade.
    Frames(4, 0.25);
    EXPECT_NEAR(panel->color.a, 0.4f, 1e-4) << "fading out";
    Frames(1, 0.25);
    EXPECT_EQ(label->text, "second");
    // Eight steps of 0.25 s are the second message's whole 2 s, and nothing waits behind it.
    Frames(8, 0.25);
    EXPECT_EQ(toast->Current(), "");
    EXPECT_FALSE(toast->body->ActiveSelf());
}

TEST_F(ToastTest, ATapGoesThroughToWhatIsBeneath) {
    toast->Show("over the button");
    // One second in lies between the end of the fade-in at 0.5 s and the start of the fade-out at
    // 1.5 s, so the click meets a fully shown panel.
    Frames(4, 0.25);
    Input::Click({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel->raycastTarget);
}

}  // namespace
