#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AutomationDriver.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/services/PrefsStore.h"
#include "scene/GameScene.h"

// The real game, headless, in a scratch data directory of its own, as a
// returning English player starts it: the first launch's consent and age
// questions are answered already, so nothing covers the screens a benchmark
// drives. `earlierRun` may store more first (the tutorial seen, …).
class BenchGame {
public:
    explicit BenchGame(const std::string& tag, const std::function<void(ff::PrefsStore&)>& earlierRun = nullptr)
        : _data(std::filesystem::temp_directory_path() /
                ("fourfold-bench-" + tag + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        ff::HostOptions options;
        options.dataDir = _data;
        options.assetsDir = FF_TEST_ASSETS;
        options.languageName = "English";
        options.seed = 7;
        RegisterGameScene();
        _backend = std::make_unique<ff::HeadlessBackend>(options);
        ff::PrefsStore& prefs = _backend->host().prefs();
        prefs.SetInt("isPrivacyPolicyAccepted", 1);
        prefs.SetInt("ageaskedwithusers", 1);
        if (earlierRun) earlierRun(prefs);
        if (_backend->host().LoadScene("Game").IsError()) std::abort();
        _driver = std::make_unique<ff::AutomationDriver>(*_backend);
    }
    ~BenchGame() {
        _driver->Quit();
        _driver.reset();
        _backend.reset();
        std::filesystem::remove_all(_data);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    ff::AutomationDriver& driver() { return *_driver; }
    ff::GameHost& host() { return _backend->host(); }
    ff::Scene& scene() { return _backend->host().scene(); }

private:
    std::filesystem::path _data;
    std::unique_ptr<ff::HeadlessBackend> _backend;
    std::unique_ptr<ff::AutomationDriver> _driver;
};
