#pragma once
// A world with the services' static state fresh for every test, settings assets of the test's own,
// and the analytics records that reached the transport, read back as JSON.

#include "common/KorEngineFixture.h"
#include "framework/log/A.h"
#include "game/services/AdSettings.h"
#include "game/services/AdWrapper.h"
#include "game/services/Decision.h"
#include "game/services/RemoteConfig.h"
#include "game/services/StatsSettings.h"
#include "game/services/StatsWrapper.h"
#include "platform/analytics/AnalyticsTransport.h"
#include "platform/analytics/DesignEventsSdk.h"
#include "platform/analytics/EventAnalyticsSdk.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Routines.h"
#include "platform/assets/Assets.h"
#include "platform/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

inline void ResetServices()
{
    Platform::AnalyticsTransport::Current().Stop();
    Platform::DesignEventsSdk::Instance().Reset();
    Platform::EventAnalyticsSdk::Instance().Reset();
    Verdalune::StatsWrapper::Reset();
    Verdalune::AdWrapper::Reset();
    Verdalune::RemoteConfig::ClearDebugKeys();
    Platform::Prefs::Current().DeleteAll();
    Platform::Assets::Clear();
}

class ServicesFixture : public KorEngineFixture
{
protected:
    ServicesFixture()
    {
        ResetServices();
        Korvane::A::verbosity = Korvane::Verbosity::Verbose;
        Korvane::A::stripHtmlTags = true; // as the start-up scene sets it
        _listener = Platform::EngineLog::AddListener(
            [this](Platform::LogSeverity aSeverity, std::string_view aText, const void*) {
                log.push_back({aSeverity, std::string(aText)});
            });
        statsSettings = std::make_shared<Verdalune::StatsSettings>();
        statsSettings->apiKey = "test-key";
        Platform::Assets::Add(Verdalune::StatsWrapper::SettingsPath, statsSettings);
        adSettings = std::make_shared<Verdalune::AdSettings>();
        Platform::Assets::Add(Verdalune::AdWrapper::SettingsPath, adSettings);
    }

    ~ServicesFixture() override
    {
        ResetStaticServices(); // the components' objects go first
        Platform::EngineLog::RemoveListener(_listener);
        ResetServices();
        Korvane::A::verbosity = Korvane::Verbosity::Normal;
    }

    /// One frame: routines (the readiness wait), then the services' frame hooks.
    void Step(int aFrames = 1)
    {
        for (int i = 0; i < aFrames; ++i)
        {
            Platform::Routines::Update();
            Platform::FrameHooks::Run(Platform::FrameStage::Advance);
        }
    }

    /// A RemoteConfig with the game's three rows (defaults "after", "1/20", "3") and an A/B row
    /// "Test" with the decisions A and B (default A).
    Verdalune::RemoteConfig& MakeRemoteConfig()
    {
        using Verdalune::RemoteConfig;
        Platform::SceneObject* object = world.CreateObject("Remote");
        object->SetActive(false);
        auto* config = object->AddComponent<RemoteConfig>();
        decisionA = world.CreateObject("A", object)->AddComponent<Verdalune::DecisionA>();
        decisionB = world.CreateObject("B", object)->AddComponent<Verdalune::DecisionB>();
        auto row = [](RemoteConfig::Kind aKind, const char* aName, const char* aDefault)
        {
            RemoteConfig::ConfigItem item;
            item.kind = aKind;
            item.name = aName;
            item.defaultValue = aDefault;
            return item;
        };
        config->configs = {row(RemoteConfig::Kind::Config, "InterDebrief", "after"),
                           row(RemoteConfig::Kind::Config, "InterSetup", "1/20"),
                           row(RemoteConfig::Kind::Config, "InterFromLvl", "3"),
                           row(RemoteConfig::Kind::ABTest, "Test", "A")};
        config->configs.back().decisions = {{"A", decisionA}, {"B", decisionB}};
        object->SetActive(true);
        return *config;
    }

    /// The wrapper on a new object (Awake runs at once).
    Verdalune::StatsWrapper& MakeStatsWrapper()
    {
        return *world.CreateObject("Stats")->AddComponent<Verdalune::StatsWrapper>();
    }

    /// The records that reached the transport so far, oldest first, as {source, kind, data}.
    std::vector<nlohmann::json> Records()
    {
        auto& transport = Platform::AnalyticsTransport::Current();
        transport.Flush();
        std::vector<nlohmann::json> records;
        transport.Worker().Run(
            [&](Platform::AnalyticsOutbox& aOutbox)
            {
                for (const auto& record : aOutbox.Peek(10000))
                    records.push_back(nlohmann::json::parse(record.body));
            });
        return records;
    }

    int Logged(Platform::LogSeverity aSeverity, const std::string& aPart) const
    {
        int count = 0;
        for (const auto& [severity, text] : log)
            count += severity == aSeverity && text.find(aPart) != std::string::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<Verdalune::StatsSettings> statsSettings;
    std::shared_ptr<Verdalune::AdSettings> adSettings;
    Verdalune::Decision* decisionA = nullptr;
    Verdalune::Decision* decisionB = nullptr;
    std::vector<std::pair<Platform::LogSeverity, std::string>> log;

private:
    int _listener = 0;
};
