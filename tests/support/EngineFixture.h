// A clean engine for each test: empty scene, clock at zero, no routines, preferences and
// data in a fresh temporary folder, the log captured.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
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
        engine::Scene::Clear();
        m_dataDir = TempDirFor("unlit-test");
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        engine::Application::SetPersistentDataPath(m_dataDir.string());
        engine::Application::SetAssetsPath(std::string(UNLIT_SOURCE_DIR) + "/assets");
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Preferences::Reload();
        engine::Resources::ClearCache();
        m_previousSink = engine::Log::Sink();
        engine::Log::SetSink(&log);
    }
    void TearDown() override {
        engine::Scene::Clear();
        engine::Log::SetSink(m_previousSink);
        engine::Preferences::Reload();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
    // Runs n frames of `seconds` each.
    static void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine::Scene::Tick(seconds);
    }
    [[nodiscard]] std::string DataDir() const { return m_dataDir.string(); }

    engine::MemoryLogSink log;

private:
    std::filesystem::path m_dataDir;
    engine::ILogSink* m_previousSink = nullptr;
};

}  // namespace testing_support
