#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/AutomationDriver.h"
#include "platform/content/ResourceLoader.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WallClock.h"
#include "scene/GameScene.h"
#include "services/AgeAsker.h"

// How a launch differs from the tests' usual one (offline, from a
// notification, a remote values file …).
struct Launch {
    std::function<void(ff::HostOptions&)> options;
};

// A launch of the fixture, each field named where it is given (every field
// has a default, so leaving one out is no mistake the compiler warns about):
// `Game game({.language = "French", .earlierRun = TutorialDone})`.
struct GameOptions {
    std::string language = "English";
    // Preferences written before the scene starts, as if by an earlier run.
    std::function<void(ff::PrefsStore&)> earlierRun = nullptr;
    // The data directory; a fresh one when empty.
    std::shared_ptr<ff::TempDir> dataDir = nullptr;
    // The wall clock's reading at launch, as --clock; otherwise the next of
    // the fixture's ordinary days.
    std::optional<ff::LocalDateTime> clock = std::nullopt;
    Launch launch = {};
    std::filesystem::path assets = FF_TEST_ASSETS;
};

// Thrown when the scene does not load, so the test ends instead of going on
// with an empty scene: Google Test reports the throw, with its message, as
// the test's failure.
struct SceneNotLoaded : std::runtime_error {
    using std::runtime_error::runtime_error;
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
        prefs.SetInt("isPrivacyPolicyAccepted", 1); // the consent's key is the privacy screen's own member
        prefs.SetInt(AgeAsker::AgeAskedPrefs, 1);
    }
    static std::shared_ptr<ff::TempDir> FirstLaunch() {
        auto dir = std::make_shared<ff::TempDir>("first-launch");
        FirstLaunchDirs().insert(dir->path());
        return dir;
    }

    explicit Game(GameOptions options = {})
        : _dir(options.dataDir ? std::move(options.dataDir) : std::make_shared<ff::TempDir>("game")) {
        ff::HostOptions host;
        host.dataDir = _dir->path();
        host.assetsDir = std::move(options.assets);
        host.languageName = std::move(options.language);
        host.seed = 7;
        host.scripted = true;
        host.clock = options.clock ? options.clock : NextStart();
        if (options.launch.options) options.launch.options(host);
        RegisterGameScene();
        _backend = std::make_unique<ff::HeadlessBackend>(host);
        if (_backend->host().prefs().All().empty() && !FirstLaunchDirs().count(_dir->path()))
            ConsentGiven(_backend->host().prefs());
        if (options.earlierRun) options.earlierRun(_backend->host().prefs());
        // A scene that did not load leaves nothing to drive: the test stops here.
        if (auto loaded = _backend->host().LoadScene("Game"); loaded.IsError())
            throw SceneNotLoaded("the game scene did not load: " + loaded.Error().Message());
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
