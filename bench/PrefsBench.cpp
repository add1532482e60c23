#include "platform/services/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

namespace {

// One committed preference write on a file-backed store, as the game does
// when a setting changes.
void BM_PrefsSetInt(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / fmt::format("fourfold-bench-prefs-{}", getpid());
    fs::remove_all(dir);
    {
        auto opened = ff::PrefsStore::Open(dir / "prefs.db");
        if (opened.IsError()) {
            state.SkipWithError("could not open a preferences store");
            return;
        }
        ff::PrefsStore& store = **opened;
        int value = 0;
        for (auto _ : state)
            store.SetInt("bench.value", ++value);
        state.SetItemsProcessed(state.iterations());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);

} // namespace
