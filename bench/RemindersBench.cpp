// What keeping the reminders scheduled costs: the whole series of fifteen
// cancelled and scheduled again, as at each start and each arrival, in
// memory and with notifications.json replaced on the disk.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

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

class GameWithReminders : public BenchGame {
public:
    GameWithReminders() : BenchGame("reminders") {
        _manager = scene().FindObjectOfType<PushNotificationManager>();
        if (!_manager) std::abort();
    }

    // What an arriving reminder sets off.
    void Reschedule() {
        auto& service = notifications();
        service.CancelAllScheduledNotifications();
        service.CancelAllDisplayedNotifications();
        _manager->SetNotifications(NotificationConstants::TOTAL_NOTIFICATION_COUNT);
    }
    ff::LocalNotifications& notifications() { return host().notifications(); }

private:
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
