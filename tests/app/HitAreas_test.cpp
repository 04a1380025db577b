// Every button of every screen is large enough for a finger: at least 132 x 132 canvas
// units (44 CSS px on a 360 x 640 phone), whatever the size of its picture.
#include <iomanip>
#include <iostream>
#include <sstream>

#include "GameRunFixture.h"

namespace e2e {
namespace {

std::string PathOf(const engine::SceneObject* o) {
    std::string path = o->Name();
    for (o = o->Parent(); o != nullptr; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

class HitAreas : public GameRunFixture {
protected:
    // Checks every button that can be pressed now, and adds it to the table.
    void CheckScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        const std::vector<engine::Button*> buttons = engine::Input::PressableButtons();
        EXPECT_FALSE(buttons.empty()) << "no button to press on " << screen;
        constexpr float kMin = engine::Button::kMinHitSize - 0.01f;
        for (const engine::Button* b : buttons) {
            const engine::SceneObject* o = b->Owner();
            const engine::Rect area = engine::Input::HitRect(*o);
            const engine::Rect picture = o->WorldRect();
            m_table << std::left << std::setw(15) << screen << std::setw(46) << PathOf(o) << std::right
                    << std::fixed << std::setprecision(0) << std::setw(6) << picture.w << " x" << std::setw(5)
                    << picture.h << std::setw(7) << area.w << " x" << std::setw(5) << area.h << "\n";
            EXPECT_GE(area.w, kMin) << PathOf(o);
            EXPECT_GE(area.h, kMin) << PathOf(o);
            // Its own middle lands on it.
            const engine::SceneObject* hit = engine::Input::HitTest(engine::Input::CanvasPoint(*o));
            bool on = false;
            for (const engine::SceneObject* h = hit; h != nullptr && !on; h = h->Parent()) on = h == o;
            EXPECT_TRUE(on) << PathOf(o);
            ++m_checked;
        }
    }
    void TearDown() override {
        std::cout
            << "screen         button                                         picture           hit area\n"
            << m_table.str();
        GameRunFixture::TearDown();
    }
    // A point `units` above (side > 0) or below an object's picture; 3 units are 1 CSS px
    // at 360 x 640.
    static engine::Vec2 Beside(const std::string& path, float side, float units) {
        const engine::SceneObject* o = Find(path);
        Require(o != nullptr, "nothing shown at " + path);
        const engine::Rect r = o->WorldRect();
        return {r.x + r.w / 2, side > 0 ? r.y + r.h + units : r.y - units};
    }
    void Back(const std::string& to, const std::vector<std::string>& above = {}) {
        engine::Input::Back();
        Require(RunUntil([&] { return Ready(to, above); }, 3), "not back on " + to);
    }
    std::ostringstream m_table;
    int m_checked = 0;
};

TEST_F(HitAreas, EveryButtonOfEveryScreenTakesAFinger) {
    Launch();
    Require(RunUntil([] { return Ready("IntroPanel"); }, 5), "no tutorial");
    Run(1);
    CheckScreen("IntroPanel");
    Quit();

    StoreTutorialDone();
    WriteProgress(3);
    Launch();
    WaitForBoard();
    CheckScreen("GamePanel");
    Tap("Canvas/GamePanel/Setting");
    Require(RunUntil([] { return Ready("SettingPanel"); }, 3), "no settings");
    CheckScreen("SettingPanel");
    // A tap 7 CSS px off the switch's 86 units tall picture (its area reaches 23 units out)
    // still switches it.
    const int music = engine::Preferences::GetInt("MusicStatus", 1);
    TapAt(Beside("Canvas/SettingPanel/Card/Music/Switch", 1, 21),
          Find("Canvas/SettingPanel/Card/Music/Switch"), "above the music switch");
    Run(0.5);
    EXPECT_NE(engine::Preferences::GetInt("MusicStatus", 1), music);
    Back("GamePanel", {"SettingPanel"});
    ClearLevel();
    CheckScreen("GameOverPanel");
    // The thinnest picture of all, 74 units: 9 CSS px above and below it still land on it.
    for (const float side : {-1.f, 1.f}) {
        EXPECT_EQ(
            engine::Input::HitTest(Beside("Canvas/GameOverPanel/Card/Buttons/ShortestButton", side, 27)),
            Find("Canvas/GameOverPanel/Card/Buttons/ShortestButton"))
            << side;
    }
    Tap("Canvas/GameOverPanel/Card/Buttons/GameCenterButton");
    Require(RunUntil([] { return Ready("StatsPanel"); }, 3), "no statistics");
    CheckScreen("StatsPanel");
    Back("GameOverPanel", {"StatsPanel"});
    TapNext();
    Tap("Canvas/GamePanel/Back");
    Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
    CheckScreen("StartPanel");
    Tap("Canvas/StartPanel/LevelsButton");
    Require(RunUntil([] { return Ready("LevelPanel", {"StartPanel"}); }, 3), "no level screen");
    CheckScreen("LevelPanel");
    Back("StartPanel", {"LevelPanel"});
    Tap("Canvas/StartPanel/DailyButton");
    Require(RunUntil([] { return Ready("DailyPanel", {"StartPanel"}); }, 3), "no daily puzzle");
    CheckScreen("DailyPanel");
    Quit();

    WriteProgress(119);
    Launch();
    WaitForBoard();
    ClearLastLevel();
    CheckScreen("EndingPanel");
    Tap("Canvas/EndingPanel/Card/Buttons/FreePlayButton");
    Require(RunUntil([] { return Ready("FreePlayPanel", {"EndingPanel", "GamePanel"}); }, 3), "no free play");
    CheckScreen("FreePlayPanel");
    EXPECT_GT(m_checked, 30);
}

}  // namespace
}  // namespace e2e
