// The shipped catalogue played on the headless renderer: the first 3 x 3 levels cleared by
// tapping the solver's answer, and screenshots of the game screen for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "engine/backends/sdl/Backend.h"
#include "game/model/XModelGuass.h"

namespace board_test {
namespace {

// These tests play the real level catalogue with a headless drawing backend open beside the board
// scene. One clears levels by tapping what the solver returns and moves on through the
// controller's event, and the other draws a frame per chosen level and compares the brightness of
// its cells. Shoot draws, saves and returns a frame, and Luma samples it at canvas positions.
class RealLevelsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::sdl::BackendConfig config;
        config.mode = engine::sdl::BackendConfig::Mode::Headless;
        config.dataDir = DataDir();
        config.language = "English";
        backend = engine::sdl::Backend::Open(config);
    }
    void TearDown() override {
        // The scene is emptied while the backend is still open, then the backend closes, and the
        // base fixture cleans up last.
        engine::Scene::Clear();
        backend.reset();
        BoardFixture::TearDown();
    }
    // Draws a frame and keeps it where a person can look at it.
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        backend->DrawFrame();
        const std::filesystem::path dir = std::string(UNLIT_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(backend->SaveScreenshot((dir / (name + ".png")).string()));
        return backend->ReadFrame();
    }
    // Brightness at a canvas point of the frame.
    float Luma(const engine::Texture& frame, engine::Vec2 canvasPoint) const {
        // Canvas points are measured from the centre with y upwards, pixels from the top left with
        // y downwards. One scale, taken from the width, serves both axes: at 0.5, the point (100,
        // 40) lies 50 pixels right of the centre and 20 above it.
        const float scale = static_cast<float>(backend->Width()) / engine::Canvas::kWidth;
        const int x = static_cast<int>(backend->Width() / 2.f + canvasPoint.x * scale);
        const int y = static_cast<int>(backend->Height() / 2.f - canvasPoint.y * scale);
        const engine::Color c = frame.GetPixel(x, y);
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    }
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(RealLevelsTest, TheFirstLevelsClearedWithTheSolversAnswerGiveThreeStars) {
    StartGame();
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(ModelMap()->LevelId(), level);
        // The solver below is told 3 x 3, so a level with another number of cells stops the test
        // here.
        ASSERT_EQ(Data()->Col() * Data()->Row(), 9);
        const std::vector<int> answer = XModelGuass().Work(3, 3, Data()->Maps());
        for (int index : answer) TapAndSettle(index);
        EXPECT_EQ(map->m_number->text, "0");
        Frames(30);
        ASSERT_TRUE(XGame::UIManager()->IsOpen("GameOverPanel"));
        EXPECT_EQ(ModelMap()->Star(), 3);
        // The game-over screen's next button.
        XGame::Controller()->SendEvent("NextGame", {});
        XGame::UIManager()->Pop();
        FinishReveal();
    }
    EXPECT_EQ(ModelMap()->MapData().LastLevelId(), 4);
}

TEST_F(RealLevelsTest, LitCellsShowBrighterThanUnlitOnEveryTheme) {
    StartGame();
    for (int level : {1, 12, 25, 47, 58, 66, 71, 83, 94, 101, 112, 120}) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        Frames(30);
        const auto frame = Shoot("game-level-" + std::to_string(level));
        // Starting at the opposite extremes lets the loop narrow them to the dimmest lit and the
        // brightest unlit cell. Lit cells of 0.8 and 0.6 against unlit ones of 0.2 and 0.25 leave
        // a gap of 0.35, which passes.
        float lit = 1, unlit = 0;
        for (XItem* item : map->Buttons()) {
            const engine::Vec2 p = engine::Input::CanvasPoint(*item->Owner());
            const float l = Luma(*frame, p);
            if (Data()->IsItemOpen(item->IndexX(), item->IndexY())) {
                lit = std::min(lit, l);
            } else {
                unlit = std::max(unlit, l);
            }
        }
        EXPECT_GT(lit - unlit, 0.3f) << "dimmest lit " << lit << ", brightest unlit " << unlit;
    }
}

}  // namespace
}  // namespace board_test
