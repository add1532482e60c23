#include "app/GameLauncher.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AutomationDriver.h"
#include "app/BackgroundLineReader.h"
#include "app/ExitCode.h"
#include "app/ProgressCommand.h"
#include "app/SceneTreeDump.h"
#include "platform/content/ContentError.h"
#include "platform/content/ResourceLoader.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/host/WindowBackend.h"
#include "platform/services/DataDirectory.h"
#include "platform/render/SceneRenderer.h"
#include "scene/GameScene.h"

namespace ff {

namespace {

// `launch.script` must hold a value, since it is dereferenced unchecked. "-" means standard input;
// any other value is opened as a file and read directly, window or not.
int RunScript(const LaunchOptions& launch, Backend& backend, bool windowed) {
    AutomationDriver driver(backend, &std::cout);
    if (*launch.script != "-") {
        std::ifstream file(*launch.script);
        if (!file) {
            std::cerr << "fourfold: cannot read the script " << *launch.script << ": " << std::strerror(errno)
                      << '\n';
            return ExitCode::kMisuse;
        }
        return driver.RunScript(file, std::cerr);
    }
    if (!windowed) return driver.RunScript(std::cin, std::cerr);
    // In a window the game keeps running while the next command is on its way.
    BackgroundLineReader reader;
    return driver.RunScript(
        [&]() -> std::optional<std::string> {
            // A waiting line is taken before `closed()` is looked at, and `Idle()` runs only when
            // there is none. An empty result ends the script.
            for (;;) {
                bool finished = false;
                if (auto line = reader.TryNext(finished)) return line;
                if (finished || backend.closed()) return std::nullopt;
                backend.Idle();
            }
        },
        std::cerr);
}

} // namespace

int GameLauncher::ExitCodeFor(const DataDirectoryLock& lock) {
    switch (lock.outcome()) {
    case DataDirectoryLock::Outcome::Taken: return ExitCode::kDataDirectoryHeld;
    case DataDirectoryLock::Outcome::NotPrivate: return ExitCode::kDataDirectoryNotPrivate;
    case DataDirectoryLock::Outcome::Held:
    case DataDirectoryLock::Outcome::Unavailable: break;
    }
    return ExitCode::kSuccess;
}

int GameLauncher::Run(const LaunchOptions& given) {
    if (given.exportFile || given.importFile) return ProgressCommand::Run(given, std::cout, std::cerr);
    LaunchOptions launch = given;
    if (launch.host.dataDir.empty()) launch.host.dataDir = DataDirectory::Default();
    // Held until the process ends, after the game's last write.
    std::optional<DataDirectoryLock> hold;
    if (!launch.host.dataDir.empty()) {
        hold.emplace(DataDirectoryLock::Take(launch.host.dataDir));
        if (const int refused = ExitCodeFor(*hold)) {
            std::cerr << "fourfold: " << hold->why() << '\n';
            return refused;
        }
        // Without the directory the game still plays; the store says why nothing is kept.
    }
    RegisterGameScene();

    // Checked before a window opens: without its fonts the game would show
    // no text at all.
    const auto assets = launch.host.assetsDir.empty() ? ResourceLoader::DefaultRoot() : launch.host.assetsDir;
    if (auto fonts = SceneRenderer::CheckFonts(assets); fonts.IsError()) {
        std::cerr << fonts.Error().Message() << '\n';
        return ExitCode::kContentError;
    }

    // The content is looked at on the way to the scene, which in a window
    // is built while the window opens.
    ErrorOr<void> built;
    auto buildScene = [&built, &assets](GameHost& host) {
        StartReadingGameContent(assets);
        built = host.LoadScene("Game");
    };
    std::unique_ptr<Backend> backend;
    WindowBackend* window = nullptr;
    if (launch.headless || launch.dumpTree) {
        backend = std::make_unique<HeadlessBackend>(launch.host);
        buildScene(backend->host());
    } else {
        // The scene is built while the window opens.
        auto opened = WindowBackend::Open(launch.host, buildScene);
        if (opened.IsError()) {
            std::cerr << "fourfold: " << opened.Error().Message()
                      << "; use --headless to run without a window, or set DISPLAY or WAYLAND_DISPLAY\n";
            return ExitCode::kNoWindow;
        }
        window = opened->get();
        backend = std::move(opened).Value();
    }

    if (built.IsError()) {
        std::cerr << built.Error().Message() << '\n';
        return ExitCode::kContentError;
    }
    if (launch.dumpTree) {
        SceneTreeDump::Write(backend->host().scene(), std::cout);
        return ExitCode::kSuccess;
    }
    if (launch.script) return RunScript(launch, *backend, window != nullptr);
    if (window) {
        while (!window->closed()) {
            window->Idle();
            if (auto error = ContentError::First()) {
                std::cerr << *error << '\n';
                return ExitCode::kContentError;
            }
        }
        return ExitCode::kSuccess;
    }
    // Headless without a script: nothing will ever happen, so end at once.
    backend->host().Quit();
    return ExitCode::kSuccess;
}

} // namespace ff
