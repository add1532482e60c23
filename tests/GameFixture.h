#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/AutomationDriver.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WallClock.h"
#include "platform/content/ResourceLoader.h"
#include "scene/GameScene.h"

// How a launch differs from the tests' usual one (offline, from a
// notification, a clock, a remote values file …).
struct Launch {
    std::function<void(ff::HostOptions&)> options;
};

// The real game scene, headless, driven the way a player drives it. A test
// may write preferences before the scene starts (as if from an earlier run)
// and set launch options as the command line does.
// A data directory with nothing stored yet stands for a player who answered
// the first launch's consent and age questions before, unless it came from
// `FirstLaunch()`: a player who never started the game.
class Game {
public:
    // The answers a player gave at the first launch, as they are stored.
    static void ConsentGiven(ff::PrefsStore& prefs) {
        prefs.SetInt("isPrivacyPolicyAccepted", 1);
        prefs.SetInt("ageaskedwithusers", 1);
    }
    static std::shared_ptr<ff::TempDir> FirstLaunch() {
        auto dir = std::make_shared<ff::TempDir>("first-launch");
        FirstLaunchDirs().insert(dir->path());
        return dir;
    }

    explicit Game(std::string languageName = "English",
                  const std::function<void(ff::PrefsStore&)>& earlierRun = nullptr,
                  std::shared_ptr<ff::TempDir> dataDir = nullptr, std::filesystem::path assets = FF_TEST_ASSETS,
                  std::optional<ff::LocalDateTime> clock = std::nullopt)
        // The clock, as --clock: the wall clock's reading at launch.
        : Game(Launch{[clock](ff::HostOptions& o) {
                   if (clock) o.clock = clock;
               }}, std::move(languageName), earlierRun,
               std::move(dataDir), std::move(assets)) {}

    explicit Game(const Launch& launch, std::string languageName = "English",
                  const std::function<void(ff::PrefsStore&)>& earlierRun = nullptr,
                  std::shared_ptr<ff::TempDir> dataDir = nullptr, std::filesystem::path assets = FF_TEST_ASSETS)
        : _dir(dataDir ? std::move(dataDir) : std::make_shared<ff::TempDir>("game")) {
        ff::HostOptions options;
        options.dataDir = _dir->path();
        options.assetsDir = std::move(assets);
        options.languageName = std::move(languageName);
        options.seed = 7;
        options.scripted = true;
        options.clock = NextStart();
        if (launch.options) launch.options(options);
        RegisterGameScene();
        _backend = std::make_unique<ff::HeadlessBackend>(options);
        if (_backend->host().prefs().All().empty() && !FirstLaunchDirs().count(_dir->path()))
            ConsentGiven(_backend->host().prefs());
        if (earlierRun) earlierRun(_backend->host().prefs());
        auto loaded = _backend->host().LoadScene("Game");
        EXPECT_FALSE(loaded.IsError()) << loaded.Error().Message();
        _driver = std::make_unique<ff::AutomationDriver>(*_backend);
    }
    ~Game() {
        _driver->Quit();
        NextStart() = ff::WallClock::Now();
    }

    ff::AutomationDriver& driver() { return *_driver; }
    ff::GameHost& host() { return _backend->host(); }
    ff::PrefsStore& prefs() { return host().prefs(); }
    const std::shared_ptr<ff::TempDir>& dataDir() const { return _dir; }
    nlohmann::json state() { return _driver->State(); }
    std::string text(const std::string& path) {
        auto dump = _driver->Dump(path);
        EXPECT_TRUE(dump.ok()) << dump.error;
        return dump.output["text"].is_string() ? dump.output["text"].get<std::string>() : std::string();
    }

private:
    // Launches read a fixed, ordinary day (no midnight or clock change near)
    // and each one starts where the last one's clock stopped, so a test never
    // depends on the hour it runs at and time never runs back between runs.
    static ff::LocalDateTime& NextStart() {
        static ff::LocalDateTime start{2025, 5, 14, 12, 0, 0};
        return start;
    }

    static std::set<std::filesystem::path>& FirstLaunchDirs() {
        static std::set<std::filesystem::path> dirs;
        return dirs;
    }

    std::shared_ptr<ff::TempDir> _dir;
    std::unique_ptr<ff::HeadlessBackend> _backend;
    std::unique_ptr<ff::AutomationDriver> _driver;
};
