// The scroll view: drags and the wheel move its content within bounds, a drag that starts
// on a button never clicks it, a swipe glides and stops, only what lies in the viewport is
// shown and can be tapped.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// A viewport 600 high at the canvas centre over a column of ten rows, 180 high each with a
// gap of 20 (10 above the first), every row a button named after its index; the content's
// top starts at the viewport's top.
class ScrollRectTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        view = SceneObject::Create("View", canvas);
        view->SetSize({800, 600});
        view->AddComponent<Image>();  // takes the presses between rows
        auto* content = SceneObject::Create("Content", view);
        content->SetSize({800, 2000});
        for (int i = 0; i < 10; ++i) {
            auto* row = SceneObject::Create("Row" + std::to_string(i), content);
            row->SetSize({800, 180});
            row->SetLocalPosition({0, 1000 - 100 - 200.f * static_cast<float>(i), 0});
            row->AddComponent<Image>();
            row->AddComponent<Button>()->onClick = [this](SceneObject* self) {
                clicks.push_back(self->Name());
            };
            rows.push_back(row);
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->SetOffset(0);
    }
    [[nodiscard]] std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* r : rows) {
            if (r->ActiveSelf()) out.push_back(r->Name());
        }
        return out;
    }

    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<SceneObject*> rows;
    std::vector<std::string> clicks;
};

TEST_F(ScrollRectTest, OnlyRowsInTheViewportAreShownAndTapsOutsideItMissTheContent) {
    // The viewport runs from y 300 down to -300: rows 0 to 2 fill it, row 3 starts below it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row0", "Row1", "Row2"}));
    scroll->SetOffset(100);  // row 3 now peeks in at the bottom, by 90
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row0", "Row1", "Row2", "Row3"}));
    // Row 3 reaches 90 below the viewport: a tap there is outside and lands on nothing.
    Input::Click({0, -360});
    Input::Click({0, -260});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row3"}));
}

TEST_F(ScrollRectTest, ADragScrollsWithoutClickingWhileAWobbleStillClicks) {
    // Up by less than the drag distance: still a tap on row 1.
    Input::Drag({0, 0}, {0, Input::kDragDistance - 4}, 3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row1"}));
    EXPECT_EQ(scroll->Offset(), 0);

    // Up by 500 from row 1: the content follows the finger, nothing is clicked.
    Input::Drag({0, 0}, {0, 500}, 10);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(scroll->Offset(), 500);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row2", "Row3", "Row4", "Row5"}));
    // Back down, from a point between rows.
    Input::Drag({0, -290}, {0, -390}, 2);
    EXPECT_FLOAT_EQ(scroll->Offset(), 400);
}

TEST_F(ScrollRectTest, DragsAndTheWheelStopAtBothEnds) {
    struct Case {
        const char* what;
        float start, expected;
        void (*act)();
    };
    const float max = 2000 - 600;
    for (const Case& c : {
             Case{"a drag down at the top", 0, 0,
                  [] {
                      Input::Drag({0, 0}, {0, -400}, 4);
                  }},
             Case{"a drag far up", 0, max,
                  [] {
                      Input::Drag({0, -250}, {0, 5000}, 20);
                  }},
             Case{"one notch away from the player", 500, 500 - 180,
                  [] {
                      Input::Wheel({0, 0}, 1);
                  }},
             Case{"two notches towards the player", 500, 500 + 360,
                  [] {
                      Input::Wheel({0, 0}, -2);
                  }},
             Case{"the wheel past the end", max - 50, max,
                  [] {
                      Input::Wheel({0, 0}, -3);
                  }},
             Case{"the wheel past the top", 50, 0,
                  [] {
                      Input::Wheel({0, 0}, 3);
                  }},
             // Outside the viewport the wheel turns nothing.
             Case{"the wheel beside the view", 500, 500,
                  [] {
                      Input::Wheel({0, 700}, 1);
                  }},
         }) {
        SCOPED_TRACE(c.what);
        scroll->SetOffset(c.start);
        c.act();
        EXPECT_FLOAT_EQ(scroll->Offset(), c.expected);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollRectTest, ASwipeGlidesOnSlowsDownAndStops) {
    // A finger moving up 40 units a frame of 1/60 s: 2400 units a second as it lifts.
    Input::PointerDown({0, -200});
    for (int i = 1; i <= 5; ++i) {
        Frames(1);
        Input::PointerMove({0, -200 + 40.f * static_cast<float>(i)});
    }
    Input::PointerUp({0, 0});
    const float lifted = scroll->Offset();
    EXPECT_FLOAT_EQ(lifted, 200);
    EXPECT_NEAR(scroll->Speed(), 2400, 1);
    Frames(30);  // half a second
    EXPECT_GT(scroll->Offset(), lifted + 500);
    Frames(60);
    EXPECT_EQ(scroll->Speed(), 0);
    const float rest = scroll->Offset();
    Frames(10);
    EXPECT_EQ(scroll->Offset(), rest);
    EXPECT_TRUE(clicks.empty());

    // A finger that stops before it lifts does not throw the content.
    Input::PointerDown({0, -200});
    Frames(1);
    Input::PointerMove({0, -100});
    Frames(12);  // held still for 0.2 s
    Input::PointerUp({0, -100});
    Frames(10);
    EXPECT_FLOAT_EQ(scroll->Offset(), rest + 100);
}

TEST_F(ScrollRectTest, RevealScrollsAsLittleAsNeeded) {
    scroll->Reveal(*rows[8]);  // below: its bottom comes to the viewport's bottom
    EXPECT_FLOAT_EQ(scroll->Offset(), 8 * 200 + 190 - 600);
    EXPECT_TRUE(rows[8]->ActiveSelf());
    scroll->Reveal(*rows[7]);  // in view already
    EXPECT_FLOAT_EQ(scroll->Offset(), 8 * 200 + 190 - 600);
    scroll->Reveal(*rows[1]);  // above: its top comes to the viewport's top
    EXPECT_FLOAT_EQ(scroll->Offset(), 210);
    EXPECT_EQ(ScrollRect::Of(rows[1]), scroll);
    EXPECT_EQ(ScrollRect::Of(view->Parent()), nullptr);
}

}  // namespace
