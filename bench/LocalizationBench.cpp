#include "localization/LocalizationManager.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/services/DeviceLocale.h"
#include "platform/services/PrefsStore.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"

namespace {

// A scene with the manager started on the shipped tables, in English.
struct ShippedLocalization {
    ShippedLocalization() : prefs(ff::PrefsStore::OpenInMemory()), oldPrefs(ff::PrefsStore::Current()) {
        ff::PrefsStore::SetCurrent(prefs.get());
        ff::ResourceLoader::Instance().SetRoot(FF_TEST_ASSETS);
        ff::DeviceLocale::SetOverrideLanguageName("English");
        scene = std::make_unique<ff::Scene>();
        manager = LocalizationManager::Instance();
    }
    ~ShippedLocalization() {
        scene.reset();
        ff::DeviceLocale::SetOverrideLanguageName("");
        ff::PrefsStore::SetCurrent(oldPrefs);
    }
    std::unique_ptr<ff::PrefsStore> prefs;
    ff::PrefsStore* oldPrefs;
    std::unique_ptr<ff::Scene> scene;
    LocalizationManager* manager = nullptr;
};

// Every look-up walks the table: the first tag, the last one, and one that
// is not there (a full walk).
void BM_LocalizedTextLookUp(benchmark::State& state, const char* tag) {
    ShippedLocalization loc;
    for (auto _ : state)
        benchmark::DoNotOptimize(loc.manager->GetLocalizedTextForTag(tag));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_LocalizedTextLookUp, FirstTag, "txtEpisode");
BENCHMARK_CAPTURE(BM_LocalizedTextLookUp, LastTag, "txtPrivacy");
BENCHMARK_CAPTURE(BM_LocalizedTextLookUp, MissingTag, "txtNoSuchTag");

// A language switch: read and parse the table, store the choice, raise the
// event (no listeners here).
void BM_SetLanguage(benchmark::State& state) {
    ShippedLocalization loc;
    bool french = false;
    for (auto _ : state)
        loc.manager->SetLanguage((french = !french) ? "FR" : "EN");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetLanguage);

} // namespace
