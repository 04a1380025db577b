// A wired puzzle model for tests: a controller, a storage manager with a test key, the
// plug-in service with recording adapters, and a settable day of the month.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/files/FileIO.h"
#include "framework/XController.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XLog.h"
#include "framework/XPluginSDK.h"
#include "framework/XStorageManager.h"
#include "game/model/XModelData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelServices.h"

namespace testing_support {

// Records what the level flow asks of the outside services.
struct RecordingServices : Corvane::IAds, Corvane::IAnalytics, Corvane::IGameCenter {
    std::vector<std::string> calls;
    void Init() override {}
    void Load(Corvane::EAdsType, Corvane::EAdsPos) override {}
    void Show(Corvane::EAdsType type, Corvane::EAdsPos pos) override {
        calls.push_back("Show " + ToString(type) + " " + ToString(pos));
    }
    void Hide(Corvane::EAdsType type) override { calls.push_back("Hide " + ToString(type)); }
    void StartSession() override {}
    void StopSession() override {}
    void LogEvent(const std::string& id, const Params& params) override {
        std::string s = "Event " + id;
        for (const auto& [k, v] : params) s += " " + k + "=" + v.ToString();
        calls.push_back(s);
    }
    void Open() override {}
    void AddScore(const std::string& id, int value) override {
        calls.push_back("Score " + id + " " + std::to_string(value));
    }
    void AddAchievement(const std::string&, double) override {}
};

class ModelFixture : public EngineFixture {
protected:
    static constexpr const char* kKey = "01234567890123456789012345678901";

    void SetUp() override {
        EngineFixture::SetUp();
        Corvane::XLog::OpenLog(Corvane::XLog::LogType::All);
        Corvane::XDeploymentSettings settings;
        settings.StorageKey = kKey;
        Corvane::XDeploymentSettings::SetCurrent(settings);
        storage = std::make_unique<Corvane::XStorageManager>();
        plugins = std::make_unique<Corvane::XPluginSDK>();
        plugins->Init();
        services = std::make_shared<RecordingServices>();
        plugins->Add(std::shared_ptr<Corvane::IAds>(services));
        plugins->Add(std::shared_ptr<Corvane::IAnalytics>(services));
        plugins->Add(std::shared_ptr<Corvane::IGameCenter>(services));
        controller.Init();
        XModelServices::SetController(&controller);
        XModelServices::SetStorageManager(storage.get());
        XModelServices::SetPluginsSDK(plugins.get());
        XModelServices::SetDayOfMonthClock([this] { return today; });
    }
    void TearDown() override {
        // Writes still queued report to the services reset below.
        engine::SetWritesBehind(false);
        XModelServices::Reset();
        Corvane::XDeploymentSettings::ResetCurrent();
        EngineFixture::TearDown();
    }

    // Registers the three models as start-up does; the catalogue is the shipped one.
    void StartModels() {
        controller.RegisterModel<XModelGuass>();
        controller.RegisterModel<XModelMap>();
        controller.RegisterModel<XModelData>();
    }
    XModelMap& Map() { return *controller.GetModel<XModelMap>(); }
    XModelData& Data() { return *controller.GetModel<XModelData>(); }
    XModelGuass& Solver() { return *controller.GetModel<XModelGuass>(); }

    // Writes a progress record with `levels` entries as the game would have saved it.
    void SaveProgress(int levels, int helpCount = 4, int helpDate = 1) {
        XMapData record;
        for (int i = 1; i <= levels; ++i) record.Add(i, 3);
        record.SetHelpCount(helpCount);
        record.SetHelpDate(helpDate);
        storage->Write(record, "map", true);
    }

    int today = 18;
    Corvane::XController controller;
    std::unique_ptr<Corvane::XStorageManager> storage;
    std::unique_ptr<Corvane::XPluginSDK> plugins;
    std::shared_ptr<RecordingServices> services;
};

}  // namespace testing_support
