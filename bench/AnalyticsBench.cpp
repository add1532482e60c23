#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

#include "platform/services/DataDirectory.h"
#include "services/AnalyticsEventsManager.h"

namespace {

// One analytics event as the game sends it at a level load: the name built,
// the local time read and one line appended to analytics.jsonl on disk.
void BM_AnalyticsEvent(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / fmt::format("fourfold-bench-analytics-{}", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path before = ff::DataDirectory::Path();
    ff::DataDirectory::Set(dir);
    int level = 0;
    for (auto _ : state)
        AnalyticsEventsManager::LevelCompleted(++level % 240 + 1);
    state.SetItemsProcessed(state.iterations());
    ff::DataDirectory::Set(before);
    fs::remove_all(dir);
}
BENCHMARK(BM_AnalyticsEvent);

} // namespace
