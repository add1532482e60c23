// Start-up against bare SDL programs of the same kind, pair by pair in one
// run: the game headless with a one-line script ("frames 1") against a bare
// start that opens the same four SDL libraries and a font and draws one text
// onto a 1080×1920 surface; and the game in a window, with and without an
// audio device, to its first present against a bare window that clears and
// presents once.
//
// Each pair starts both programs afresh, one after the other, in turns (the
// game first in one pair, the bare program first in the next) with a pause
// before every start: an X client started right after another one exits
// waits for the server, and back to back runs would hide that in both.
// Reported: the medians of both programs' times and, the figure to quote,
// the median of the pair-by-pair ratios game / bare, for the wall time (to
// the exit headless, to the first present in a window) and for the CPU time;
// and both programs' peak resident memory. FF_BENCH_GAME names another
// build of the game to measure in place of this one (an earlier commit's,
// to compare the two on the same machine).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Long enough for the X server to have let the last client go.
constexpr auto kPauseBetweenStarts = std::chrono::milliseconds(200);

struct Run {
    bool ok = false;
    double wallMs = 0; // to the exit, or to the first present where the program reports one
    double cpuMs = 0;  // user + system
    long peakRssKb = 0;
};

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The milliseconds the run reported from its launch to its first frame on
// screen (the windowed programs write it to FF_FIRST_PRESENT_FILE); the file
// is emptied for the next run.
double TakeFirstPresent(const fs::path& file) {
    double ms = -1;
    {
        std::ifstream in(file);
        for (double v; in >> v;) ms = v;
    }
    std::error_code ec;
    fs::remove(file, ec);
    return ms;
}

// Starts the program with its output (and the audio library's complaints)
// thrown away and waits for it; wait4 gives this one child's peak memory and
// CPU time, not the sums of all children so far.
Run Spawn(std::vector<std::string> args, const fs::path& firstPresentFile) {
    std::this_thread::sleep_for(kPauseBetweenStarts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Run run;
    const int64_t launched = NowNs();
    setenv("FF_LAUNCH_TIME_NS", std::to_string(launched).c_str(), 1);
    setenv("FF_FIRST_PRESENT_FILE", firstPresentFile.c_str(), 1);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.wallMs = double(NowNs() - launched) / 1e6;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakRssKb = usage.ru_maxrss;
            const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
            run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    if (const double present = TakeFirstPresent(firstPresentFile); present >= 0) run.wallMs = present;
    return run;
}

fs::path Scratch(const char* tag) {
    const fs::path dir = fs::temp_directory_path() / ("fourfold-bench-" + std::string(tag) + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

std::string GameBinary() {
    const char* other = std::getenv("FF_BENCH_GAME");
    return other && *other ? other : FF_BINARY;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The game and its floor in turns; the iteration's time is the game's.
void MeasurePairs(benchmark::State& state, const std::vector<std::string>& game, const std::vector<std::string>& bare) {
    const fs::path scratch = Scratch("first-present");
    const fs::path reports = scratch / "first-present.txt";
    std::vector<double> gameWall, bareWall, wallRatio, gameCpu, bareCpu, cpuRatio;
    long gameRss = 0, bareRss = 0;
    bool gameFirst = true;
    for (auto _ : state) {
        Run g, b;
        if (gameFirst) {
            g = Spawn(game, reports);
            b = Spawn(bare, reports);
        } else {
            b = Spawn(bare, reports);
            g = Spawn(game, reports);
        }
        gameFirst = !gameFirst;
        if (!g.ok || !b.ok) {
            state.SkipWithError(("failed: " + (g.ok ? bare : game).front()).c_str());
            break;
        }
        state.SetIterationTime(g.wallMs / 1e3);
        gameWall.push_back(g.wallMs);
        bareWall.push_back(b.wallMs);
        wallRatio.push_back(g.wallMs / b.wallMs);
        gameCpu.push_back(g.cpuMs);
        bareCpu.push_back(b.cpuMs);
        cpuRatio.push_back(g.cpuMs / std::max(b.cpuMs, 0.001));
        gameRss = std::max(gameRss, g.peakRssKb);
        bareRss = std::max(bareRss, b.peakRssKb);
    }
    state.counters["game_ms"] = Median(gameWall);
    state.counters["floor_ms"] = Median(bareWall);
    state.counters["ratio"] = Median(wallRatio);
    state.counters["game_cpu_ms"] = Median(gameCpu);
    state.counters["floor_cpu_ms"] = Median(bareCpu);
    state.counters["cpu_ratio"] = Median(cpuRatio);
    state.counters["game_rss_mib"] = double(gameRss) / 1024;
    state.counters["floor_rss_mib"] = double(bareRss) / 1024;
    unsetenv("FF_FIRST_PRESENT_FILE");
    unsetenv("FF_LAUNCH_TIME_NS");
    fs::remove_all(scratch);
}

void HeadlessStartVsBare(benchmark::State& state) {
    // Neither program may open a real display or audio device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = Scratch("game");
    const fs::path script = dir / "first-frame.txt";
    std::ofstream(script) << "frames 1\n";
    // An existing data directory, as a returning player's.
    const std::vector<std::string> game = {GameBinary(), "--headless", "--script", script.string(), "--data-dir",
                                           (dir / "data").string(), "--assets", FF_TEST_ASSETS};
    Spawn(game, dir / "unused");
    MeasurePairs(state, game, {FF_BARE_BINARY, std::string(FF_TEST_ASSETS) + "/Fonts/DejaVuSans.ttf"});
    fs::remove_all(dir);
}

// A window on the display there is (xvfb-run gives one); `audioDriver` is
// "dummy" for a device that opens, "alsa" on a machine without a sound card
// for one that fails. The game leaves right after its first present.
void WindowStartVsBare(benchmark::State& state, const char* audioDriver) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    const fs::path dir = Scratch("window");
    const fs::path script = dir / "first-present.txt";
    std::ofstream(script) << "frames 1\nquit\n";
    const std::vector<std::string> game = {GameBinary(), "--script", script.string(), "--data-dir",
                                           (dir / "data").string(), "--assets", FF_TEST_ASSETS};
    Spawn(game, dir / "unused");
    MeasurePairs(state, game, {FF_BARE_WINDOW_BINARY});
    fs::remove_all(dir);
}

} // namespace

BENCHMARK(HeadlessStartVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(WindowStartVsBare, AudioDevice, "dummy")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(WindowStartVsBare, NoAudioDevice, "alsa")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
