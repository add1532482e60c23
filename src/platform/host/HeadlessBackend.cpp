#include "platform/host/HeadlessBackend.h"

#include <algorithm>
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

HeadlessBackend::HeadlessBackend(HostOptions options)
    : _host(GameHost::Create(Headless(std::move(options)))),
      _width(std::clamp(_host->options().headlessWidth, kMinSide, kMaxSide)),
      _height(std::clamp(_host->options().headlessHeight, kMinSide, kMaxSide)) {
    Application::screenWidth = _width;
    Application::screenHeight = _height;
    // No window to minimise: the game hears what going to the background means.
    Scene& scene = _host->scene();
    _host->device().SetMoveToBackHandler([&scene] { scene.SendApplicationPause(true); });
    // Asked during a frame; the quit notifications wait for its end.
    _host->device().SetLeaveHandler([this] { _leaveAsked = true; });
}

bool HeadlessBackend::closed() const { return _host->quitSent(); }

HeadlessBackend::~HeadlessBackend() = default;

int HeadlessBackend::FramesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    // The tolerance keeps 0.5 s from becoming 31 frames through rounding.
    const double frames = std::ceil(seconds / kFrameSeconds - 1e-6);
    return frames >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(frames);
}

void HeadlessBackend::RunFrames(int n) {
    for (int i = 0; i < n && !closed(); ++i) {
        _host->Frame(kFrameSeconds);
        if (_leaveAsked) _host->Quit();
    }
}

void HeadlessBackend::RunFor(double seconds) { RunFrames(FramesFor(seconds)); }

ErrorOr<void> HeadlessBackend::SaveScreenshot(const std::string& file) {
    return RenderSceneToPng(_host->scene(), _width, _height, file);
}

} // namespace ff
