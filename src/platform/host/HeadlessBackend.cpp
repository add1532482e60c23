#include "platform/host/HeadlessBackend.h"

#include <cmath>
#include <limits>

#include "platform/services/Device.h"
#include "platform/host/GameHost.h"
#include "platform/runtime/Scene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/Application.h"

namespace ff {

namespace {
HostOptions Headless(HostOptions options) {
    options.mode = HostMode::Headless;
    return options;
}
} // namespace

HeadlessBackend::HeadlessBackend(HostOptions options) : _host(GameHost::Create(Headless(std::move(options)))) {
    Application::screenWidth = kWidth;
    Application::screenHeight = kHeight;
    // No window to minimise: the game hears what going to the background means.
    Scene& scene = _host->scene();
    _host->device().SetMoveToBackHandler([&scene] { scene.SendApplicationPause(true); });
}

HeadlessBackend::~HeadlessBackend() = default;

int HeadlessBackend::FramesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    // The tolerance keeps 0.5 s from becoming 31 frames through rounding.
    const double frames = std::ceil(seconds / kFrameSeconds - 1e-6);
    return frames >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(frames);
}

void HeadlessBackend::RunFrames(int n) {
    for (int i = 0; i < n; ++i) _host->Frame(kFrameSeconds);
}

void HeadlessBackend::RunFor(double seconds) { RunFrames(FramesFor(seconds)); }

bool HeadlessBackend::SaveScreenshot(const std::string& file, std::string* error) {
    return RenderSceneToPng(_host->scene(), kWidth, kHeight, file, error);
}

} // namespace ff
