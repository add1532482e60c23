// Start-up to the first frame: the game headless with a one-line script
// ("frames 1") against a bare SDL + SDL_ttf + SQLite program that draws one
// software frame; and the game in a window, with and without an audio
// device, against a bare window that presents one software frame. Each iteration starts the program afresh and waits for it;
// the peak resident memory of the last run is reported next to the time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    long peakRssKb = 0;
};

// Starts the program with its output (and the audio library's complaints) thrown away and waits for it; wait4 gives
// this one child's peak memory, not the largest of all children so far.
Run Spawn(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Run run;
    // The windowed programs report their first frame on screen against this.
    timespec launched{};
    clock_gettime(CLOCK_MONOTONIC, &launched);
    setenv("FF_LAUNCH_TIME_NS", std::to_string(int64_t(launched.tv_sec) * 1000000000 + launched.tv_nsec).c_str(), 1);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakRssKb = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

fs::path Scratch(const char* tag) {
    const fs::path dir = fs::temp_directory_path() / ("fourfold-bench-" + std::string(tag) + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// The milliseconds each run reported from its launch to its first frame on
// screen, in order.
std::vector<double> ReadReports(const fs::path& file) {
    std::vector<double> out;
    std::ifstream in(file);
    for (double ms; in >> ms;) out.push_back(ms);
    return out;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    const fs::path reports = Scratch("first-present") / "reports.txt";
    setenv("FF_FIRST_PRESENT_FILE", reports.c_str(), 1);
    Run last;
    for (auto _ : state) {
        last = Spawn(args);
        if (!last.ok) {
            state.SkipWithError(("failed: " + args.front()).c_str());
            return;
        }
    }
    state.counters["peak_rss_kb"] = benchmark::Counter(double(last.peakRssKb));
    // Windowed runs also say when their first frame was on screen: the
    // median, so the exit (and one slow run) stay out of it.
    std::vector<double> firstPresent = ReadReports(reports);
    if (!firstPresent.empty()) {
        std::sort(firstPresent.begin(), firstPresent.end());
        state.counters["first_present_ms"] = benchmark::Counter(firstPresent[firstPresent.size() / 2]);
    }
    unsetenv("FF_FIRST_PRESENT_FILE");
    fs::remove_all(reports.parent_path());
}

void MeasureHeadless(benchmark::State& state, const std::vector<std::string>& args) {
    // Neither program may open a real display or audio device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Measure(state, args);
}

// A window on the display there is (xvfb-run gives one); `audioDriver` is
// "dummy" for a device that opens, "alsa" on a machine without a sound card
// for one that fails.
void MeasureWindowed(benchmark::State& state, const std::vector<std::string>& args, const char* audioDriver) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    Measure(state, args);
}

void FourfoldHeadlessFirstFrame(benchmark::State& state) {
    const fs::path dir = Scratch("game");
    const fs::path script = dir / "first-frame.txt";
    std::ofstream(script) << "frames 1\n";
    MeasureHeadless(state, {FF_BINARY, "--headless", "--script", script.string(), "--data-dir",
                            (dir / "data").string(), "--assets", FF_TEST_ASSETS});
    fs::remove_all(dir);
}

void BareSdlFirstFrame(benchmark::State& state) {
    const fs::path dir = Scratch("bare");
    MeasureHeadless(state, {FF_BARE_BINARY, std::string(FF_TEST_ASSETS) + "/Fonts/DejaVuSans.ttf", dir.string()});
    fs::remove_all(dir);
}

// The windowed start to the first present, the game leaving right after it.
void FourfoldWindowFirstPresent(benchmark::State& state, const char* audioDriver) {
    const fs::path dir = Scratch("window");
    const fs::path script = dir / "first-present.txt";
    std::ofstream(script) << "frames 1\nquit\n";
    MeasureWindowed(state,
                    {FF_BINARY, "--script", script.string(), "--data-dir", (dir / "data").string(), "--assets",
                     FF_TEST_ASSETS},
                    audioDriver);
    fs::remove_all(dir);
}

void BareSdlWindowFirstPresent(benchmark::State& state, const char* audioDriver) {
    MeasureWindowed(state, {FF_BARE_WINDOW_BINARY}, audioDriver);
}

} // namespace

BENCHMARK(FourfoldHeadlessFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(FourfoldWindowFirstPresent, AudioDevice, "dummy")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(FourfoldWindowFirstPresent, NoAudioDevice, "alsa")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(BareSdlWindowFirstPresent, AudioDevice, "dummy")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
