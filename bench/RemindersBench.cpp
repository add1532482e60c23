// What keeping the reminders scheduled costs: the whole series of fifteen
// cancelled and scheduled again, as at each start and each arrival, in
// memory and with notifications.json replaced on the disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/runtime/Scene.h"
#include "platform/services/LocalNotifications.h"
#include "scene/GameScene.h"
#include "services/NotificationConstants.h"
#include "services/PushNotificationManager.h"

namespace {

namespace fs = std::filesystem;

class GameWithReminders {
public:
    GameWithReminders() : _data(fs::temp_directory_path() / ("fourfold-bench-reminders-" + std::to_string(getpid()))) {
        fs::remove_all(_data);
        fs::create_directories(_data);
        ff::HostOptions options;
        options.dataDir = _data;
        options.assetsDir = FF_TEST_ASSETS;
        options.languageName = "English";
        options.seed = 7;
        RegisterGameScene();
        _backend = std::make_unique<ff::HeadlessBackend>(options);
        if (_backend->host().LoadScene("Game")) std::abort();
        _manager = _backend->host().scene().FindObjectOfType<PushNotificationManager>();
        if (!_manager) std::abort();
    }
    ~GameWithReminders() {
        _backend.reset();
        fs::remove_all(_data);
    }

    // What an arriving reminder sets off.
    void Reschedule() {
        auto& service = notifications();
        service.CancelAllScheduledNotifications();
        service.CancelAllDisplayedNotifications();
        _manager->SetNotifications(NotificationConstants::TOTAL_NOTIFICATION_COUNT);
    }
    ff::LocalNotifications& notifications() { return _backend->host().notifications(); }

private:
    fs::path _data;
    std::unique_ptr<ff::HeadlessBackend> _backend;
    PushNotificationManager* _manager = nullptr;
};

void BM_RescheduleRemindersInMemory(benchmark::State& state) {
    GameWithReminders game;
    for (auto _ : state) game.Reschedule();
    state.SetItemsProcessed(state.iterations() * NotificationConstants::TOTAL_NOTIFICATION_COUNT);
}
BENCHMARK(BM_RescheduleRemindersInMemory);

// As the frame after a reschedule does: the file written, flushed to the disk
// and renamed over the old one.
void BM_RescheduleRemindersAndSave(benchmark::State& state) {
    GameWithReminders game;
    for (auto _ : state) {
        game.Reschedule();
        game.notifications().Save();
    }
    state.SetItemsProcessed(state.iterations() * NotificationConstants::TOTAL_NOTIFICATION_COUNT);
}
BENCHMARK(BM_RescheduleRemindersAndSave)->Unit(benchmark::kMicrosecond);

} // namespace
