#include <benchmark/benchmark.h>

#include "platform/services/LocalRewardedVideoService.h"

using namespace ff;

namespace {

// What a video's close costs the main loop: the local service raises the
// report on its worker and waits until the handlers have run.
void BM_LocalVideoCloseReport(benchmark::State& state) {
    LocalRewardedVideoService video;
    int closes = 0;
    video.AddRewardedVideoClosedHandler([&closes] { ++closes; });
    video.Init("0123456789", {LocalRewardedVideoService::kRewardedUnit});
    for (auto _ : state) {
        video.Advance(1.0); // the next video has loaded
        video.ShowRewardedVideo();
        video.Close();
    }
    if (closes != int(state.iterations())) state.SkipWithError("a close was not reported");
}
BENCHMARK(BM_LocalVideoCloseReport);

// A frame of the service while a video plays, in steps too short to end it.
void BM_LocalVideoFrame(benchmark::State& state) {
    LocalRewardedVideoService video;
    video.Init("0123456789", {LocalRewardedVideoService::kRewardedUnit});
    video.Advance(1.0);
    video.ShowRewardedVideo();
    for (auto _ : state) {
        video.Advance(1e-9);
        benchmark::DoNotOptimize(video.secondsLeft());
    }
}
BENCHMARK(BM_LocalVideoFrame);

} // namespace
