// The script format of timed input: parsing, timing of waits, clicks by point and by
// scene path, failures that end the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/Script.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// A script host that does nothing but write each call it gets into `log` as text, so a test can
// check both what ran and in which order. It overrides clicks, keys, checks and screenshots but
// not drags or the wheel, which therefore take the path `IHost` gives them.
class Recorder : public Script::IHost {
public:
    // The casts drop the fraction, so a click at 250.5 is logged as 250; expected strings must
    // hold whole numbers.
    void Click(Vec2 p) override {
        log.push_back("click " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
    }
    void Key(engine::Key key) override { log.push_back("key " + std::to_string(static_cast<int>(key))); }
    // An empty `wrong` lets the check pass; a test sets it to make the check fail with that text.
    std::optional<std::string> Check() override {
        log.push_back("check");
        return wrong;
    }
    // The name is logged before the result is decided, so a refused screenshot still leaves its
    // entry.
    bool Screenshot(const std::string& name) override {
        log.push_back("shot " + name);
        return name != "fails";
    }
    std::optional<std::string> wrong;
    std::vector<std::string> log;
};

TEST(Script, ParsesEveryCommandAndRefusesBadLines) {
    const Script s = Script::Parse(
        "# a comment\n"
        "\n"
        "  wait 0.5   # trailing comment\r\n"
        "click -100 250.5\n"
        "click-object Canvas/GamePanel/Board/Item3\n"
        "screenshot after-click\n"
        "key Escape\n"
        "key h\n"
        "check\n");
    ASSERT_EQ(s.Commands().size(), 7u);
    EXPECT_EQ(s.Commands()[0].kind, Script::Command::Kind::Wait);
    EXPECT_FLOAT_EQ(s.Commands()[0].seconds, 0.5f);
    EXPECT_EQ(s.Commands()[1].point, (Vec2{-100, 250.5f}));
    EXPECT_EQ(s.Commands()[2].text, "Canvas/GamePanel/Board/Item3");
    EXPECT_EQ(s.Commands()[3].text, "after-click");
    EXPECT_EQ(s.Commands()[3].line, 6);
    EXPECT_EQ(s.Commands()[4].key, Key::Escape);
    EXPECT_EQ(s.Commands()[5].key, Key::H);
    EXPECT_EQ(s.Commands()[6].kind, Script::Command::Kind::Check);

    const char* bad[] = {
        "wait",         "wait -1",     "wait soon",        "click 1",    "click 1 2 3",    "click x 2",
        "click-object", "screenshot",  "screenshot ../up", "jump 3",     "wait nan",       "key",
        "key f1",       "key up down", "check now",        "drag 1 2 3", "drag 1 2 3 4 5", "drag a 2 3 4",
        "wheel 1 2",    "wheel 1 2 up"};
    for (const char* line : bad) {
        // Each bad line comes second, after a valid one, so the message has to name the line at
        // fault and not simply the first. Catching by hand gives access to that message; an
        // exception of another type escapes and fails the test.
        try {
            (void)Script::Parse(std::string("wait 1\n") + line);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ParseError& e) {
            EXPECT_NE(std::string(e.what()).find("script line 2"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW((void)Script::Load("/no/such/script"), IoError);
}

using ScriptRun = testing_support::EngineFixture;

// Drags and the wheel reach pointer input unless the host says otherwise: a scroll view
// under the canvas follows them.
TEST_F(ScriptRun, DragsAndTheWheelMoveWhatIsUnderThem) {
    auto* canvas = SceneObject::Create("Canvas");
    canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* view = SceneObject::Create("View", canvas);
    view->SetSize({1080, 1000});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = SceneObject::Create("Content", view);
    // The content is 3000 units taller than the view, so a drag of 600 stays well within the
    // scrolling range and is not cut short at an end.
    scroll->content->SetSize({1080, 4000});

    Script s = Script::Parse("drag 0 -300 0 300\nwheel 0 0 1\nwheel 0 900 -5\n");
    Recorder host;
    // None of the three commands waits, so a single call runs them all; a false result means that
    // no error text came back.
    EXPECT_FALSE(s.Run(0, host));
    // Up by 600, back by one notch; the wheel beside the view turns nothing.
    EXPECT_FLOAT_EQ(scroll->Offset(), 600 - scroll->wheelStep);
    // The drag was not passed to the host as a click either.
    EXPECT_TRUE(host.log.empty());
}

TEST_F(ScriptRun, WaitsPassInFrameTimeAndCommandsRunInOrder) {
    Script s = Script::Parse("click 1 2\nwait 0.5\nscreenshot a\nwait 0\nclick 3 4\nwait 0.1\n");
    Recorder host;
    EXPECT_FALSE(s.Run(0, host));
    EXPECT_EQ(host.log, std::vector<std::string>{"click 1 2"});
    // 0.5 s of frames of 1/60 s add up with rounding: the wait still ends on the 30th.
    double now = 0;
    for (int i = 0; i < 29; ++i) {
        now += 1.0 / 60;
        s.Run(now, host);
    }
    // 29 frames make about 0.483 s, still short of the wait, so the screenshot must not have been
    // taken yet.
    EXPECT_EQ(host.log.size(), 1u);
    now += 1.0 / 60;
    s.Run(now, host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"click 1 2", "shot a"}));
    s.Run(now + 1.0 / 60, host);  // "wait 0" lasts until the next frame
    EXPECT_EQ(host.log.back(), "click 3 4");
    // The closing wait began at about 0.517 s and lasts until about 0.617 s. A script whose last
    // command is a wait is finished only once that has passed, as it has in the next call at 0.7
    // s.
    EXPECT_FALSE(s.Finished());
    s.Run(now + 0.2, host);
    EXPECT_TRUE(s.Finished());
}

TEST_F(ScriptRun, ObjectsAreClickedAtTheirCentreAndMustBeShown) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* panel = SceneObject::Create("GamePanel", canvas);
    panel->SetLocalPosition({100, 0, 0});
    SceneObject* item = SceneObject::Create("Item3", SceneObject::Create("Board", panel));
    // Positions add up along the parents: 100 + 0 + 20 across and 0 + 0 - 30 up give the click at
    // 120, -30. The second command finds the same object by its bare name.
    item->SetLocalPosition({20, -30, 0});
    Recorder host;
    Script s = Script::Parse("click-object Canvas/GamePanel/Board/Item3\nclick-object Item3\n");
    EXPECT_FALSE(s.Run(0, host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"click 120 -30", "click 120 -30"}));

    // Only the panel is switched off; the item counts as not shown because an ancestor is
    // inactive.
    panel->SetActive(false);
    // The click after the failing command matters: with a command still left, `Finished` can only
    // be true because the failure ended the script.
    Script hidden = Script::Parse("click-object Canvas/GamePanel/Board/Item3\nclick 1 1\n");
    auto error = hidden.Run(0, host);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("line 1: no object shown at Canvas/GamePanel/Board/Item3"), std::string::npos);
    EXPECT_TRUE(hidden.Finished()) << "a failure ends the script";

    // A host that returns false from `Screenshot` makes `Run` return an error.
    Script shot = Script::Parse("screenshot fails\n");
    ASSERT_TRUE(shot.Run(0, host));

    // A check that finds something wrong ends the script with what it found.
    host.wrong = "the screen stack is empty";
    Script checked = Script::Parse("check\nclick 1 1\n");
    error = checked.Run(0, host);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("line 1: the screen stack is empty"), std::string::npos) << *error;
    EXPECT_TRUE(checked.Finished());
}

}  // namespace
