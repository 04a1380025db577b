// The demonstration scene rendered headless and compared, pixel for pixel, with committed
// pictures: the software renderer gives the same bytes on every run.
//
// After a deliberate change of the drawing, regenerate the pictures with
//   UNLIT_UPDATE_GOLDEN=1 build/bin/test_backend --gtest_filter='DemoScene*'
// (or scripts/update-golden) and look at them before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "DemoScene.h"
#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/Backend.h"
#include "engine/backends/sdl/ImageDecoder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Input.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DemoScene : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        sdl::BackendConfig config;
        config.mode = sdl::BackendConfig::Mode::Headless;
        config.dataDir = DataDir();
        config.language = "English";
        backend = sdl::Backend::Open(config);
        BuildDemoScene();
    }
    void TearDown() override {
        Scene::Clear();
        backend.reset();
        EngineFixture::TearDown();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Scene::Tick(backend->NextFrameSeconds());
            backend->DrawFrame();
        }
    }
    // Compares the last frame with tests/engine/backends/sdl/golden/<name>.png, or writes it there when
    // UNLIT_UPDATE_GOLDEN is set.
    void ExpectGolden(const std::string& name) {
        const fs::path golden =
            fs::path(UNLIT_SOURCE_DIR) / "tests/engine/backends/sdl/golden" / (name + ".png");
        if (const char* update = std::getenv("UNLIT_UPDATE_GOLDEN"); update && *update == '1') {
            ASSERT_TRUE(backend->SaveScreenshot(golden.string()));
            GTEST_SKIP() << "wrote " << golden;
        }
        auto expected = sdl::ImageDecoder::Decode(golden.string());
        ASSERT_NE(expected, nullptr) << "missing " << golden << "; set UNLIT_UPDATE_GOLDEN=1 to make it";
        auto actual = backend->ReadFrame();
        ASSERT_EQ(actual->Width(), expected->Width());
        ASSERT_EQ(actual->Height(), expected->Height());
        size_t differ = 0;
        for (size_t i = 0; i < actual->Pixels().size(); i += 4) {
            differ += std::memcmp(&actual->Pixels()[i], &expected->Pixels()[i], 4) != 0;
        }
        if (differ) {
            const fs::path out = fs::path(UNLIT_BINARY_DIR) / "golden-actual";
            fs::create_directories(out);
            backend->SaveScreenshot((out / (name + ".png")).string());
            ADD_FAILURE() << differ << " pixels differ from " << golden << "; this run's picture is in "
                          << out;
        }
    }
    std::unique_ptr<sdl::Backend> backend;
};

TEST_F(DemoScene, MatchesItsPictureWithEveryWidgetShown) {
    Run(75);  // the star has landed and its burst is in flight
    ExpectGolden("demo");
}

TEST_F(DemoScene, MatchesItsPictureHalfWayThroughAFlip) {
    Run(12);
    Input::Click(Input::CanvasPoint(*SceneObject::Find("Item5")));
    Run(9);  // 0.15 s: the five cells are turning edge-on
    ExpectGolden("demo-flip");
}

}  // namespace
