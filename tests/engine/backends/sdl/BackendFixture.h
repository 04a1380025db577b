// A clean engine with the headless backend open on a 540 x 960 surface (half the canvas,
// so one pixel is two canvas units), and helpers to build and read simple scenes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "EngineFixture.h"
#include "engine/backends/sdl/Backend.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace testing_support {

class BackendFixture : public EngineFixture {
protected:
    void SetUp() override {
        // No display and no sound card, whatever the environment has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        backend = Open(engine::sdl::BackendConfig::Mode::Headless, 540, 960);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->SetSize({engine::Canvas::kWidth, engine::Canvas::kHeight});
    }
    void TearDown() override {
        engine::Scene::Clear();
        backend.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<engine::sdl::Backend> Open(engine::sdl::BackendConfig::Mode mode, int w, int h) {
        engine::sdl::BackendConfig config;
        config.mode = mode;
        config.width = w;
        config.height = h;
        config.dataDir = DataDir();
        config.language = "English";
        return engine::sdl::Backend::Open(config);
    }
    // A plain-colour image of `size` at `pos` (canvas units).
    engine::Image* Rect(const char* name, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                        engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent ? parent : canvas);
        o->SetLocalPosition({pos.x, pos.y, 0});
        o->SetSize(size);
        auto* image = o->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    // Draws one frame and returns its pixels.
    std::shared_ptr<engine::Texture> Frame() {
        engine::Scene::Tick(1.0 / 60);
        backend->DrawFrame();
        return backend->ReadFrame();
    }
    // The frame's pixel at a canvas point, as 0xRRGGBB.
    static unsigned At(const engine::Texture& frame, engine::Vec2 canvasPoint) {
        const int x = static_cast<int>(canvasPoint.x / 2 + 270),
                  y = static_cast<int>(480 - canvasPoint.y / 2);
        const engine::Color c = frame.GetPixel(x, y);
        auto q = [](float v) { return static_cast<unsigned>(v * 255 + 0.5f); };
        return q(c.r) << 16 | q(c.g) << 8 | q(c.b);
    }

    std::unique_ptr<engine::sdl::Backend> backend;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace testing_support
