// A clean engine for each test: a fresh engine object (empty scene, clock at zero, no
// routines, nothing of the framework or the game), preferences and data in a fresh temporary
// folder, the log captured.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dataDir = TempDirFor("unlit-test");
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        Configure();
    }
    void TearDown() override {
        engine::Scene::Clear();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
    // A new engine over the same folders, as a new process of the game would start: what
    // the last one held in memory is forgotten, the files in the data folder stay.
    void RestartEngine() {
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>();
        Configure();
    }
    // Runs n frames of `seconds` each.
    static void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine::Scene::Tick(seconds);
    }
    [[nodiscard]] std::string DataDir() const { return m_dataDir.string(); }

    // Declared before the engine, which logs to it until its very end.
    engine::MemoryLogSink log;

private:
    void Configure() {
        engine::Application::SetPersistentDataPath(m_dataDir.string());
        engine::Application::SetAssetsPath(std::string(UNLIT_SOURCE_DIR) + "/assets");
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Log::SetSink(&log);
    }

    std::filesystem::path m_dataDir;
    // Made with the fixture, before anything of the test's own, and ended after all of it.
    std::unique_ptr<engine::Engine> m_engine = std::make_unique<engine::Engine>();
};

}  // namespace testing_support
